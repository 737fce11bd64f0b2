// Language texts: one variable per label or message, built-in English and German with a user column.
#pragma once

int LoadLanguage();
int ReLoadLanguage();
