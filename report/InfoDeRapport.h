#pragma once
// The description of one report element: its type words, title, parameters and style sheet.

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class InfoDeRapport {
public:
    // Ordered by UTF-16 code unit, as QString's operator< compares.
    using Parametres = std::map<QString, QString>;

    InfoDeRapport() = default;

    const QStringList& getTypes() const { return m_types; }
    QStringList& getTypes() { return m_types; }
    QString getTitre() const { return m_titre; }
    void setTitre(const QString& titre) { m_titre = titre; }
    const Parametres& getParametres() const { return m_parametres; }
    void setParametre(const QString& cle, const QString& valeur) { m_parametres[cle] = valeur; }
    QString getFeuilleStyle() const { return m_feuilleStyle; }
    void setFeuilleStyle(const QString& feuille) { m_feuilleStyle = feuille; }

private:
    QStringList m_types;
    QString m_titre;
    Parametres m_parametres;
    QString m_feuilleStyle;
};

// The one way windows describe an element: a kind word, a subject word and a title.
std::unique_ptr<InfoDeRapport> CreeInfoDeRapport(const QString& type1, const QString& type2,
                                                 const QString& titre);
