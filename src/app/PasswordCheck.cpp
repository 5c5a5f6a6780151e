/*
 * Compares the normalised typed text with the stored password, deciphered in place inside the
 * scratch label.
 */
#include "PasswordCheck.h"

#include "PasswordStore.h"

#include <QLabel>
#include <QScopeGuard>

bool storedPasswordMatches(QLabel *scratch, const QString &typed)
{
    const auto forget = qScopeGuard([scratch] { scratch->clear(); });
    scratch->setText(PasswordStore::readValue());
    scratch->setText(PasswordStore::deciphered(scratch->text()));
    return scratch->text() == PasswordStore::normalised(typed);
}
