#pragma once

#include <QString>

// True when `number` is 11 digits whose last is the check digit of the first ten.
bool CheckPartitaIva(const QString &number);
