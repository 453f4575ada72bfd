#pragma once
// The interface texts by number, as the message table gives them; the model takes the table
// through this so that it can run (and be tested) without the shell.

#include <QLocale>
#include <QString>

#include <cstdint>

class InterfaceMessages {
public:
    virtual ~InterfaceMessages() = default;
    // The text of message `numero` in its variant 0 or 1, in the current language; "" when absent.
    virtual QString RetourneMessage(int32_t numero, int32_t variante = 0) const = 0;
    // The locale of the language the texts are in, for the dates and numbers written beside them;
    // the default locale when the table does not say.
    virtual QLocale LocaleTextes() const { return QLocale(); }
};

// The text of message `numero` from `table`, "" without a table.
inline QString MessageDe(const InterfaceMessages* table, int32_t numero, int32_t variante = 0)
{
    return table ? table->RetourneMessage(numero, variante) : QString();
}
