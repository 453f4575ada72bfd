#pragma once
// The summary of a freshly written base that the corpus set-up dialog shows: a few counts from
// its .par file, and a warning line when the tokenizer met malformed keys.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class InterfaceMessages;

class VerifSegmentation {
public:
    // Reads the .par file and builds the lines at once. A file that cannot be read, or a count
    // line without the key check flag, gives zero counts and the warning line. With the text the
    // base was made from, a warning also counts the keys it read without a value.
    VerifSegmentation(const QString& cheminPar, const InterfaceMessages* messages,
                      const QString& cheminTexte = QString());

    // Six lines; the last is empty when the tokenization needs no check.
    QStringList RetourneLignes() const { return m_lignes; }
    // How many keys of the text have no "=" and the lines of the first; "" when the keys need no
    // check, no text was given or none lacks its "=".
    QString ClesSansValeur() const { return m_clesSansValeur; }

    QString DelimiteursFormes() const { return m_delimsFormes; }
    QString DelimiteursSections() const { return m_delimsSections; }

private:
    enum { Nbitem, Nbart, Nbocc, Nbform, Fmax, Nhap, Nbponct, Nbcle, Nbctnu, DrapeauCles, NbValeurs };

    QString texte(int32_t numero) const;

    QString m_cheminPar;
    QString m_delimsFormes, m_delimsSections;
    std::array<int32_t, NbValeurs> m_valeurs{};
    const InterfaceMessages* m_messages = nullptr;
    QStringList m_lignes;
    QString m_clesSansValeur;
};
