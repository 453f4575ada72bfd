#pragma once
// The clustering of forms as the dendrogram window shows it: the classes read from the results
// of the clustering program (cah_sor.txt, Arbre14formes.txt), their boxes and the lines of the
// hierarchy, drawn with a QPainter on the screen or into an image, and the counts per part of
// the classes. Also the free-format reader of class records, which the class file of the
// partition window shares.

#include "TCouleur.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class Partition;
class QPainter;

// One class of the clustering of forms.
struct classeFormes {
    int32_t numero = 0;    // 1 .. 10
    int32_t ordre = -1;    // position from the top, from 0; -1 until the leaf order places it
    int32_t niveau = 0;    // the hierarchy level the leaf order gives it
    int32_t effectif = 0;  // number of forms
    QString prefixe;       // one blank before a number below 10
    int32_t gauche = 30;
    int32_t haut = -1;     // -1 until placed
    QImage image;          // the box
    bool selectionnee = false;
    QString libelle;  // the class word
    TCouleur couleur = CouleurRGB(255, 219, 112);
    std::vector<int32_t> formes;  // entry numbers, as read
};

// Numbers separated by white space, read one at a time as the C library's formatted input
// reads them, except that a token must be a number as a whole.
class LecteurLibre {
public:
    explicit LecteurLibre(QByteArray texte, qsizetype debut = 0) : m_texte(std::move(texte)), m_pos(debut) {}
    bool litEntier(long long& valeur);
    bool litReel(double& valeur);

private:
    QByteArray jeton();
    QByteArray m_texte;
    qsizetype m_pos;
};

// One class record: node number, level, elder and younger node, member count m, then the m
// members. False when a value cannot be read or m is negative.
bool LitEnregistrementClasse(LecteurLibre& lecteur, std::vector<int32_t>& membres);

// The class file of the partition window: a header of two integers (the number of records,
// then one unused), then the records. The reading stops at the first value that cannot be
// read; empty when the file cannot be opened. Entry numbers are given as read.
std::vector<std::vector<int32_t>> LitFichierClasses(const QString& chemin);

class ModeleCAHformes {
public:
    static constexpr int32_t NbClasses = 10;
    static constexpr int32_t Gauche = 30;
    static constexpr int32_t Ecart = 20;
    static constexpr int32_t PasNiveau = 11;
    static const char* const Entete;

    // The boxes' size: an eighth of the surface's width, a fourteenth of its height.
    void FixeSurface(QSize surface);
    int32_t LargeurBoite() const { return m_largeur; }
    int32_t HauteurBoite() const { return m_hauteur; }
    // How high the surface must be to show every placed box.
    int32_t HauteurNecessaire() const;

    // cah_sor.txt: the classes, up to ten. False when the file cannot be opened or holds no
    // heading; the classes read before a record that cannot be read stay. Members outside
    // 0 .. nbFormes - 1 name no form and are left out.
    bool lireArbreCAH(const QString& chemin, int32_t nbFormes, const QString& motClasse);
    // Arbre14formes.txt: the classes top to bottom with their levels. A line that names no
    // class read, or a class placed already, is passed over; false when the file cannot be read.
    bool lireOrdreCAH(const QString& chemin);

    void dessinerClasseCAH(size_t indice);
    // A surface of that size: its background, the boxes placed, the lines of the hierarchy.
    void dessinerDendrogramme(QPainter& peintre, const QColor& fond, QSize taille) const;
    // The class whose box holds the point; -1 when none.
    int32_t ClasseA(QPoint point) const;
    // The class word, two blanks before a number below 10 (else one), and the number.
    QString TitreClasse(size_t indice) const;
    // What the box shows: the class word, its prefix and the number.
    QString LibelleBoite(size_t indice) const;
    // A copy of the forms of class i (from 0); empty past the last class.
    std::vector<int32_t> formesDeLaClasse(int32_t indice) const;
    void fixeCouleurClasse(int32_t indice, TCouleur couleur);

    // Per class, per part of the partition, the sum of its forms' counts there.
    std::vector<std::vector<int32_t>> ComptesParties(const Partition& partition) const;
    // The lines of classesSup.txt: one a class k from 0, "    k****k" and sixteen blanks, then
    // each part's count in five columns.
    static QStringList LignesClassesSup(const std::vector<std::vector<int32_t>>& comptes);

    std::vector<classeFormes> classes;
    std::vector<int32_t> ordre;  // class numbers, top to bottom
    int32_t hautCourant = 0;     // top of the last box placed

private:
    int32_t m_largeur = 0, m_hauteur = 0;
};
