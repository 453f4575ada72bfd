#pragma once
// The interface-language message table: every caption, hint and message of the program is
// fetched from it by number, in one of two variants, in the language selected last.

#include "InterfaceMessages.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class KVXE2userlang : public InterfaceMessages {
public:
    explicit KVXE2userlang(const QString& chemin);

    // Reads the language codes of the file's first line; their number, or -1 when the file
    // cannot be opened (the list then stays empty).
    int32_t ChargeListeLangues();
    bool TrouveLangue(const QString& code) const;
    // Selects a language and loads its messages; its index, or -1 when the code is not
    // listed or the file cannot be read (the messages already loaded then stay).
    int32_t ChoisitLangue(const QString& code);
    // The number of message lines read for the current language, or -1 when the file
    // cannot be opened (nothing is changed then).
    int32_t ChargeLangue();

    QString RetourneMessage(int32_t numero, int32_t variante = 0) const override;
    // The locale of the language selected last.
    QLocale LocaleTextes() const override;

    // Whether the file holds the whole table it announces: line 2 starts with the number of
    // messages, exactly that many message lines follow up to the first blank line, nothing but
    // blank lines after them, no line with more fields than the languages have, and, when the
    // file has the debugging language DB, message n's two texts there are "[n/0]" and "[n/1]".
    // False with the reason otherwise (a cut, shifted or garbled file), the table unchanged.
    bool VerifieFichier(QString* raison = nullptr) const;

    const QString& Chemin() const { return m_chemin; }
    const QStringList& Langues() const { return m_langues; }
    int32_t LangueCourante() const { return m_langueCourante; }
    int32_t NombreMessages() const { return m_nbMessages; }

private:
    QString m_chemin;
    QStringList m_langues;
    int32_t m_langueCourante = -1;
    int32_t m_nbMessages = 0;
    std::vector<std::pair<QString, QString>> m_messages;
};
