// Resource identifiers of the levels program. The slider's own resources come
// with the package and keep clear of these.
#pragma once

#define IDD_LEVELS 100

#define IDC_NAME_LOW 1000
#define IDC_NAME_MID 1001
#define IDC_NAME_HIGH 1002
#define IDC_LEVEL_LOW 1010
#define IDC_LEVEL_MID 1011
#define IDC_LEVEL_HIGH 1012
#define IDC_TEXT_LOW 1020
#define IDC_TEXT_MID 1021
#define IDC_TEXT_HIGH 1022
#define IDC_RTL_GROUP 1030
#define IDC_COPY 1040

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
