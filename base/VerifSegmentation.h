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
    // line without the key check flag, gives zero counts and the warning line.
    VerifSegmentation(const QString& cheminPar, const InterfaceMessages* messages);

    // Six lines; the last is empty when the tokenization needs no check.
    QStringList RetourneLignes() const { return m_lignes; }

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
};
