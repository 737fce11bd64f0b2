#include "config/language.h"

int LoadLanguage() { return 1; }
int ReLoadLanguage() { return 1; }
