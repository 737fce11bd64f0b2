#include "files/search_file.h"

void UpdatePlovar() {}
