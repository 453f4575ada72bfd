/*
 * Reads a text file as a stream of characters, isolates the keys written between angle brackets,
 * and lists them, rewrites them or cuts the text into segments around them. The stream can be
 * consumed in runs, by viewing what remains of a block and skipping part of it, or one character
 * at a time; both move the same position, so a scan can jump to a key and then read it character
 * by character. Functions that write send their output through a replacement writer and return its
 * final verdict.
 */
#include "PreparationClefs.h"

#include <algorithm>
#include <set>

namespace quorix {

namespace {

// Characters above 0xFFFF need two UTF-16 units; the rest fit in one.
void ajoute(QString& texte, char32_t c)
{
    if (c > 0xFFFF) {
        texte.append(QChar::highSurrogate(c));
        texte.append(QChar::lowSurrogate(c));
    } else {
        texte.append(QChar(char16_t(c)));
    }
}

// The text without its last character.
QStringView sansDernier(QStringView t)
{
    if (t.isEmpty())
        return t;
    const qsizetype n = t.size();
    // A surrogate pair is one character, so both halves go together; removing one would leave a
    // broken character.
    if (n >= 2 && t.at(n - 1).isLowSurrogate() && t.at(n - 2).isHighSurrogate())
        return t.left(n - 2);
    return t.left(n - 1);
}

}  // namespace

// The view points into the current block and lasts until another is loaded, so callers use it
// before reading on. Blocks without characters are passed over: an empty result means the end of
// the text.
QStringView FluxCaracteres::reste()
{
    while (m_pos >= m_bloc.size()) {
        m_pos = 0;
        if (!m_blocs.suivant(m_bloc)) {
            m_bloc.clear();
            return {};
        }
    }
    return QStringView(m_bloc).mid(m_pos);
}

bool FluxCaracteres::lit(char32_t& c)
{
    const QStringView r = reste();
    if (r.isEmpty())
        return false;
    const char16_t u = r.at(0).unicode();
    // Two units are joined only when both halves are in view. Otherwise the unit is returned by
    // itself, and ajoute writes it back unchanged.
    if (QChar::isHighSurrogate(u) && r.size() > 1 && QChar::isLowSurrogate(r.at(1).unicode())) {
        c = QChar::surrogateToUcs4(u, r.at(1).unicode());
        m_pos += 2;
    } else {
        c = u;
        ++m_pos;
    }
    return true;
}

void FluxCaracteres::litCle(QString& cle)
{
    char32_t c = 0;
    // The limit keeps an unclosed "<" from swallowing the rest of the file. The key then comes
    // back without its ">", which VerifieJalon reports as 2.
    for (int32_t n = 1; n <= kLongueurMaxCle; ++n) {
        if (!lit(c))
            return;
        ajoute(cle, c);
        if (c == U'>')
            return;
    }
}

QString TypeCle(const QString& cle)
{
    // The first "=" separates type from content, and blanks around both are dropped: "<auteur =
    // Hugo>" gives "auteur" here and "Hugo" in ContenuCle, while "<a=b=c>" has the content "b=c".
    const qsizetype egal = cle.indexOf(u'=');
    if (egal < 0)
        return {};
    return QStringView(cle).mid(1, egal - 1).trimmed().toString();
}

QString ContenuCle(const QString& cle)
{
    const qsizetype egal = cle.indexOf(u'=');
    if (egal < 0)
        return {};
    return sansDernier(QStringView(cle).mid(egal + 1)).trimmed().toString();
}

int32_t VerifieJalon(const QString& cle)
{
    // A key lacking both signs is reported as 1, since this test comes first.
    if (!cle.contains(u'='))
        return 1;
    if (!cle.contains(u'>'))
        return 2;
    return 0;
}

bool LitTableClefs(const QString& chemin, TableClefs& table)
{
    table.clear();
    FluxCaracteres flux(chemin);
    if (!flux.estOuvert())
        return false;
    QString cle;
    for (QStringView r = flux.reste(); !r.isEmpty(); r = flux.reste()) {
        const qsizetype p = r.indexOf(u'<');
        if (p < 0) {
            flux.saute(r.size());
            continue;
        }
        // Skips the "<" as well, which is why the key is started again with it before litCle
        // appends the rest.
        flux.saute(p + 1);
        cle = QStringLiteral("<");
        flux.litCle(cle);
        ++table[cle];
    }
    return true;
}

std::vector<QString> TypesClefs(const TableClefs& table)
{
    // The set removes duplicates and gives the types in sorted order.
    std::set<QString> types;
    for (const auto& [cle, n] : table) {
        QString t = TypeCle(cle);
        if (!t.isEmpty())
            types.insert(std::move(t));
    }
    return {types.begin(), types.end()};
}

std::vector<std::pair<QString, int32_t>> ContenusClef(const TableClefs& table, const QString& type)
{
    std::map<QString, int32_t> contenus;
    if (type.isEmpty())
        return {};
    for (const auto& [cle, n] : table)
        if (TypeCle(cle) == type)
            contenus.try_emplace(ContenuCle(cle), n);
    return {contenus.begin(), contenus.end()};
}

bool RecodeClefs(const QString& chemin, ModeRecodage mode, const QString& parametre, const QStringList& anciens,
                 const QStringList& nouveaux)
{
    FluxCaracteres flux(chemin);
    if (!flux.estOuvert())
        return false;
    EcrivainRemplacement sortie(chemin);
    const QString deuxieme = anciens.value(0);
    const QString nouveau = nouveaux.value(0);
    QString contenu1, contenu2, cle;
    for (QStringView r = flux.reste(); !r.isEmpty(); r = flux.reste()) {
        const qsizetype p = r.indexOf(u'<');
        if (p < 0) {
            sortie.ecrit(r);
            flux.saute(r.size());
            continue;
        }
        // The text before the key must be written before litCle runs, since that call may load
        // another block and end the view.
        sortie.ecrit(r.left(p));
        flux.saute(p + 1);
        cle = QStringLiteral("<");
        flux.litCle(cle);
        const QString t = TypeCle(cle);
        if (t.isEmpty()) {
            sortie.ecrit(cle);
            continue;
        }
        switch (mode) {
        case ModeRecodage::Type:
            if (t == parametre)
                sortie.ecrit(QString(u'<' + nouveau + u'=' + ContenuCle(cle) + u'>'));
            else
                sortie.ecrit(cle);
            break;
        case ModeRecodage::Contenu: {
            // The two lists are paired by index: the content found at place i is replaced by
            // nouveaux[i]. A content that is not listed, or has no counterpart, leaves the key as
            // it was.
            const qsizetype i = t == parametre ? anciens.indexOf(ContenuCle(cle)) : -1;
            if (i >= 0 && i < nouveaux.size())
                sortie.ecrit(QString(u'<' + t + u'=' + nouveaux[i] + u'>'));
            else
                sortie.ecrit(cle);
            break;
        }
        case ModeRecodage::Composition:
            sortie.ecrit(cle);
            // The first type's content is remembered until its next key, so several keys of the
            // second type can combine with it. With types auteur and annee and the new type aa,
            // "<auteur=Hugo>" then "<annee=1862>" is followed by "<aa=Hugo_1862>".
            if (t == parametre) {
                contenu1 = ContenuCle(cle);
            } else if (t == deuxieme) {
                contenu2 = ContenuCle(cle);
                sortie.ecrit(QString(u'<' + nouveau + u'=' + contenu1 + u'_' + contenu2 + u'>'));
            }
            break;
        }
    }
    return sortie.valide();
}

bool ScanneJalons(const QString& chemin, const QString& delimsSections, std::vector<Jalon>& jalons)
{
    jalons.clear();
    FluxCaracteres flux(chemin);
    if (!flux.estOuvert())
        return false;
    const QList<uint> delimiteurs = delimsSections.toUcs4();
    QString texte, cle;
    // One counter follows the reading, the other keeps the line where the pending segment began,
    // which is the one recorded.
    int32_t ligne = 1, ligneSegment = 1;
    const auto emet = [&] {
        Jalon j;
        j.ligne = ligneSegment;
        j.cle = cle;
        j.texte = texte;
        j.code = cle.isEmpty() ? 0 : VerifieJalon(cle);
        jalons.push_back(std::move(j));
    };
    char32_t c = 0;
    // Line feeds and "<" are tested before the delimiters, so listing them as delimiters has no
    // effect. With "§" as delimiter, "ab§cd<k=v>ef" gives "ab", then "§cd", then the key "<k=v>"
    // with the text "ef".
    while (flux.lit(c)) {
        if (c == U'\n') {
            texte.append(u'\n');
            ++ligne;
        } else if (c == U'<') {
            // Nothing is pending when a key opens the file, so no empty segment is emitted. A key
            // directly after another does emit the first, with an empty text.
            if (!texte.isEmpty() || !cle.isEmpty()) {
                emet();
                texte.clear();
            }
            ligneSegment = ligne;
            cle = QStringLiteral("<");
            flux.litCle(cle);
        } else if (delimiteurs.contains(uint(c))) {
            // A delimiter that opens the text opens its first segment: it is kept.
            if (!texte.isEmpty() || !cle.isEmpty())
                emet();
            texte.clear();
            ajoute(texte, c);
            // A segment opened by a delimiter has no key of its own, so its code is 0.
            cle.clear();
            ligneSegment = ligne;
        } else if (c >= 32) {
            ajoute(texte, c);
        } else if (c == U'\r') {
            // CR LF becomes LF; a CR alone still ends its line.
            const QStringView suite = flux.reste();
            if (suite.isEmpty() || suite.front() != u'\n') {
                texte.append(u'\n');
                ++ligne;
            }
        } else if (c == U'\t' || c == U'\v' || c == U'\f') {
            // Blanks that are control characters still keep the words apart.
            texte.append(u' ');
        }
    }
    // A segment is emitted when the next one begins, so the last must be emitted here.
    if (!texte.isEmpty() || !cle.isEmpty())
        emet();
    return true;
}

bool EcritJalons(const QString& chemin, const std::vector<std::pair<QString, QString>>& segments)
{
    EcrivainRemplacement sortie(chemin);
    for (const auto& [cle, texte] : segments) {
        sortie.ecrit(cle);
        sortie.ecrit(texte);
        // A segment already ends its line: written back as often as one likes, the text
        // keeps the same lines.
        if (!texte.endsWith(u'\n'))
            sortie.ecrit(u"\n");
    }
    return sortie.valide();
}

}  // namespace quorix
