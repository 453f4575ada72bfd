/*
 * Gives texts, colours and files the form that exports and windows need. The escaping functions
 * each serve one target (RTF, a data field, a file name), so the result of one does not suit
 * another. Colours are taken apart into channels and rebuilt as HTML text, as a lighter colour or
 * as a QColor. Pictures and copied files are written through the quorix functions, and the last
 * two functions prepare widgets.
 */
#include "Utilsq3.h"

#include "EcritureSure.h"
#include "Tgen.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

bool SauverImageJPEG(const QImage& image, const QString& fichier, int qualite)
{
    return quorix::EcritImageSure(image, fichier, "JPEG", qualite);
}

QString EchappeRTF(const QString& texte)
{
    QString resultat;
    resultat.reserve(texte.size());
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            resultat += u'\\';
            resultat += c;
        } else if (u > 0x7F) {
            resultat += QStringLiteral("\\u%1?").arg(int(int16_t(u)));
        } else {
            resultat += c;
        }
    }
    return resultat;
}

QString CouleurHTML(TCouleur couleur)
{
    return QStringLiteral("#%1%2%3")
        .arg(RougeDe(couleur), 2, 16, QLatin1Char('0'))
        .arg(VertDe(couleur), 2, 16, QLatin1Char('0'))
        .arg(BleuDe(couleur), 2, 16, QLatin1Char('0'));
}

QString CouleurHTMLForme(const Tgen& groupe) { return CouleurHTML(TCouleur(groupe.RetourneCouleur())); }

bool CopierDossier(const QString& source, const QString& destination, QString* enCause, QString* raison)
{
    // The destination is made before the source is looked at, so a missing source still leaves an
    // empty folder and returns true. A failure here fills enCause but leaves raison as it was.
    if (!QDir().mkpath(destination)) {
        if (enCause)
            *enCause = destination;
        return false;
    }
    const QDir dossier(source);
    if (!dossier.exists())
        return true;
    for (const QString& nom : dossier.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString cible = destination + nom;
        // A folder that already bears the file's name is left in place, and that file is passed
        // over without failing the copy.
        if (QFileInfo(cible).isDir())
            continue;
        if (!quorix::CopieFichierSure(source + nom, cible, enCause, raison))
            return false;
    }
    return true;
}

TCouleur EclaircirCouleur(TCouleur couleur, float facteur)
{
    const auto eclaircit = [facteur](uint8_t x) {
        // A factor of 2 goes half the way to white: 100 becomes 177.5, then 177. A factor of 0
        // gives infinity, clamped to 255, except for x = 255, where 0 / 0 is NaN; x is then kept,
        // as clamp would let NaN through to the integer conversion.
        float v = float(x) + float(255 - x) / facteur;
        if (std::isnan(v))
            v = float(x);
        return uint8_t(std::clamp(v, 0.0f, 255.0f));
    };
    return CouleurRGB(eclaircit(RougeDe(couleur)), eclaircit(VertDe(couleur)),
                      eclaircit(BleuDe(couleur)));
}

QString ConcateneFormes(const std::vector<int32_t>& entrees, const baseQuorix14& base)
{
    QString texte;
    for (int32_t e : entrees) {
        texte += base.RetourneGraphie(e);
        texte += u' ';
    }
    return texte;
}

QString ConcateneFormesEnsemble(const std::set<int32_t>& entrees, const baseQuorix14& base)
{
    QString texte;
    for (int32_t e : entrees)
        texte += base.RetourneGraphie(e);
    return texte;
}

QString ConcateneFormesGroupe(const decoupageEnSections14& decoupage)
{
    QString texte;
    if (!decoupage.Base)
        return texte;
    for (int32_t e : decoupage.Delimiteurs)
        texte += decoupage.Base->RetourneGraphie(e);
    return texte;
}

QString ComposantNomFichier(const QString& texte)
{
    QString nom = texte;
    for (QChar& c : nom)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    // Keeps "." and ".." from naming a folder: ".." becomes "_.".
    if (nom.startsWith(u'.'))
        nom[0] = u'_';
    return nom.isEmpty() ? QStringLiteral("_") : nom;
}

QString ChampCSV(const QString& texte)
{
    if (!texte.contains(u';') && !texte.contains(u'"') && !texte.contains(u'\n') && !texte.contains(u'\r'))
        return texte;
    QString champ = texte;
    // Inner quotes are doubled before the outer ones are added, so a"b becomes "a""b".
    champ.replace(u'"', QStringLiteral("\"\""));
    return u'"' + champ + u'"';
}

QColor VersQColor(TCouleur couleur)
{
    // A fourth byte other than 0 makes no plain colour: such a value whose decimal digits read as
    // red, green and blue of three digits each is drawn as those ("030144255", the default braid
    // colour, is the number 30144255); any other value by its three low bytes.
    TCouleur c = couleur & 0xFFFFFFu;
    if ((couleur >> 24) != 0 && couleur <= 999'999'999u) {
        // 30144255 splits into 30, 144 and 255. 30300255 has 300 in the middle, so its low bytes
        // are used instead.
        const uint32_t rouge = couleur / 1'000'000, vert = couleur / 1000 % 1000, bleu = couleur % 1000;
        if (rouge <= 255 && vert <= 255 && bleu <= 255)
            c = CouleurRGB(uint8_t(rouge), uint8_t(vert), uint8_t(bleu));
    }
    return QColor(RougeDe(c), VertDe(c), BleuDe(c));
}

void ColoreFond(QWidget* fenetre, const QColor& couleur)
{
    // Without this, a child widget does not paint the palette's Window colour.
    fenetre->setAutoFillBackground(true);
    QPalette p = fenetre->palette();
    p.setColor(QPalette::Window, couleur);
    fenetre->setPalette(p);
}

void PlaceDansOnglet(QWidget* onglet, QWidget* fenetre)
{
    auto* disposition = qobject_cast<QBoxLayout*>(onglet->layout());
    if (!disposition) {
        disposition = new QVBoxLayout(onglet);
        disposition->setContentsMargins(0, 0, 0, 0);
    }
    // Adding the window to the layout also makes it a child of the tab, which then deletes it.
    disposition->addWidget(fenetre);
}
