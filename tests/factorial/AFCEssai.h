#pragma once
// What the correspondence-analysis tests share: a base written straight from a table of counts
// (forms by parts, any size), its partition on key k, a tools folder holding the engine the
// build installed, and messages that name themselves.

#include "../OutilsEssai.h"
#include "../base/BaseEssai.h"
#include "../shell/AppEssai.h"

#include "InterfaceMessages.h"
#include "Partition.h"
#include "baseQuorix14.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace essai {

// Message n in variant v reads "[n/v]".
class MessagesNommes : public InterfaceMessages {
public:
    QString RetourneMessage(int32_t n, int32_t v) const override { return QStringLiteral("[%1/%2]").arg(n).arg(v); }
};

using Comptes = std::vector<std::vector<int>>;  // [form][part]

// A base whose text is, part after part, the key k, the part's content ("p<j>" unless named),
// then every form as many times as the table says. Form i is "f<i>"; the base numbers forms by decreasing
// frequency, so Entree(i) tells where form i went.
class BaseTable {
public:
    explicit BaseTable(const Comptes& comptes, const std::vector<uint8_t>& actives = {},
                       const std::vector<std::string>& noms = {})
        : m_comptes(comptes)
    {
        const auto ni = int32_t(comptes.size());
        const auto nj = ni > 0 ? int32_t(comptes[0].size()) : 0;
        std::vector<int64_t> freq(size_t(ni), 0);
        for (int32_t i = 0; i < ni; ++i)
            for (int v : comptes[size_t(i)])
                freq[size_t(i)] += v;
        std::vector<int32_t> ordre(static_cast<size_t>(ni));
        std::iota(ordre.begin(), ordre.end(), 0);
        std::stable_sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) { return freq[size_t(a)] > freq[size_t(b)]; });
        m_entree.assign(size_t(ni), -1);
        for (int32_t e = 0; e < ni; ++e)
            m_entree[size_t(ordre[size_t(e)])] = e;

        // Entries: the forms, the key, the contents.
        std::vector<std::string> textes;
        std::vector<int64_t> frequences;
        for (int32_t e = 0; e < ni; ++e) {
            textes.push_back(nomForme(ordre[size_t(e)]));
            frequences.push_back(freq[size_t(ordre[size_t(e)])]);
        }
        const int32_t cle = ni;
        textes.push_back("k");
        frequences.push_back(nj);
        for (int32_t j = 0; j < nj; ++j) {
            textes.push_back(size_t(j) < noms.size() ? noms[size_t(j)] : nomPartie(j));
            frequences.push_back(1);
        }
        std::vector<int32_t> parTexte(textes.size());
        std::iota(parTexte.begin(), parTexte.end(), 0);
        std::sort(parTexte.begin(), parTexte.end(), [&](int32_t a, int32_t b) { return textes[size_t(a)] < textes[size_t(b)]; });
        std::vector<int32_t> rang(textes.size());
        for (size_t r = 0; r < parTexte.size(); ++r)
            rang[size_t(parTexte[r])] = int32_t(r);

        std::string num = "\xEF\xBB\xBF";
        int64_t items = 0;
        for (int32_t j = 0; j < nj; ++j) {
            num += std::to_string(cle) + "\r\n" + std::to_string(cle + 1 + j) + "\r\n";
            items += 2;
            for (int32_t i = 0; i < ni; ++i) {
                const std::string ligne = std::to_string(m_entree[size_t(i)]) + "\r\n";
                for (int c = 0; c < comptes[size_t(i)][size_t(j)]; ++c)
                    num += ligne;
                items += comptes[size_t(i)][size_t(j)];
            }
        }
        int64_t nbocc = 0, fmax = 0, nhap = 0;
        for (int64_t f : freq) {
            nbocc += f;
            fmax = std::max(fmax, f);
            nhap += f == 1;
        }
        std::string par = "\xEF\xBB\xBFQ5.10 essai\r\n";
        for (int64_t v : {items, int64_t(textes.size()), nbocc, int64_t(ni), fmax, nhap, int64_t(0), int64_t(1),
                          int64_t(nj), int64_t(1)})
            par += std::to_string(v) + " ";
        par += "\r\n.\r\n\xC2\xA7\r\n";
        std::string dic = "\xEF\xBB\xBF";
        for (size_t e = 0; e < textes.size(); ++e)
            dic += std::to_string(frequences[e]) + "\t" + std::to_string(rang[e]) + "\t" + textes[e] + "\r\n";
        base = ChargeBaseEcrite(m_dossier.path() + QStringLiteral("/table."), QByteArray::fromStdString(par),
                                QByteArray::fromStdString(dic), QByteArray::fromStdString(num));
        partition = std::make_unique<Partition>(base.get(), cle);
        if (!actives.empty())
            partition->PartiesActives = actives;
    }

    // Where form i of the table went in the base.
    int32_t Entree(int32_t i) const { return m_entree[size_t(i)]; }
    // The table's rows in the base's order, over the parts kept by the mask (all when empty).
    std::vector<std::vector<double>> ParEntree(const std::vector<uint8_t>& garde = {}) const
    {
        std::vector<std::vector<double>> x(m_comptes.size());
        for (size_t i = 0; i < m_comptes.size(); ++i)
            for (size_t j = 0; j < m_comptes[i].size(); ++j)
                if (garde.empty() || garde[j])
                    x[size_t(Entree(int32_t(i)))].push_back(m_comptes[i][j]);
        return x;
    }
    static std::string nomForme(int32_t i) { return "f" + std::to_string(i); }
    static std::string nomPartie(int32_t j)
    {
        char t[16];
        std::snprintf(t, sizeof t, "p%05d", j);
        return t;
    }

    std::unique_ptr<baseQuorix14> base;
    std::unique_ptr<Partition> partition;

private:
    QTemporaryDir m_dossier;
    Comptes m_comptes;
    std::vector<int32_t> m_entree;
};

// A tools folder as the installation lays it out: the engine the build installed, copied in.
class DossierOutils {
public:
    explicit DossierOutils(bool avecMoteur = true)
    {
        if (avecMoteur)
            CopieOutil(QStringLiteral("facalc"), Chemin());
    }
    // Ends with "/".
    QString Chemin() const { return m_dossier.path() + u'/'; }
    QString Fichier(const char* nom) const { return Chemin() + QLatin1String(nom); }
    // A stand-in for the engine: a shell script.
    void Script(const QByteArray& corps) const
    {
        QFile f(Fichier("facalc"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\n" + corps + "\n");
        f.close();
        QFile::setPermissions(f.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void Ecrit(const char* nom, const QByteArray& octets) const
    {
        QFile f(Fichier(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }
    QByteArray Lit(const char* nom) const
    {
        QFile f(Fichier(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dossier;
};

// Counts drawn the same way every run, every row and column with something in it.
inline Comptes TableAleatoire(int ni, int nj, unsigned graine, int plafond = 40)
{
    Comptes x(static_cast<size_t>(ni), std::vector<int>(static_cast<size_t>(nj)));
    unsigned long long etat = graine * 6364136223846793005ULL + 1;
    for (int i = 0; i < ni; ++i)
        for (int j = 0; j < nj; ++j) {
            etat = etat * 6364136223846793005ULL + 1442695040888963407ULL;
            x[size_t(i)][size_t(j)] = 1 + int((etat >> 33) % unsigned(plafond)) * ((i + j) % 3 == 0 ? 2 : 1);
        }
    return x;
}

}  // namespace essai
