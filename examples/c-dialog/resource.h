/* Resource identifiers of the C dialog example. The slider's own resources
 * come with its DLL and keep clear of these. */
#ifndef C_DIALOG_RESOURCE_H
#define C_DIALOG_RESOURCE_H

#define IDD_C_DIALOG 100

#define IDC_SLIDER 1000
#define IDC_BANDS 1001
#define IDC_RESET 1002
#define IDC_VALUES 1100
#define IDC_COUNT 1101
#define IDC_OTHERS 1102
#define IDC_LOG 1103

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#endif
