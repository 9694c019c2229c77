// The reading rules of dialog data exchange for numbers, as pure functions
// without a window, so that they build and are tested everywhere.
#pragma once

// The reading rules, as pure functions (value is set only on success).
// Int: blanks and tabs around one decimal integer with an optional sign as
// strtol reads it, the whole text used up, inside the range of int; zero
// only when the text after leading blanks begins with '0' (so "" and "-0"
// fail).
bool ParseDdxInt(const char* text, int& value);
// Float: only the first 31 characters count; blanks and tabs around one
// number as strtod reads it, the rest used up; zero only when the text
// after leading blanks begins with '0'; a result that is not finite or does
// not fit a float fails.
bool ParseDdxFloat(const char* text, float& value);
