/*
 * Turns key=value lines into typed settings and back, with colours accepted as names, hexadecimal
 * or decimal numbers. Reading splits the lines into pairs, then one pass assigns the members,
 * putting a fallback or a bound in place of what it cannot use and recording most such
 * replacements. Writing never rereads the file: it goes by the members and by the kept keys
 * gathered at the last reading, so a write made before any reading leaves out those the file held.
 * A separate small reader serves the program entry, and neither creates the file nor touches a
 * Configuration.
 */
#include "Configuration.h"

#include "EcritureSure.h"
#include "TexteUtf8.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// One entry of the colour table. The value holds red in its lowest byte, then green, then blue:
// clRed is 0x000000FF and clBlue 0x00FF0000.
struct CouleurNommee {
    const char* nom;
    TCouleur valeur;
};

// Searched from the start in both directions, by name in LitCouleur and by value in TexteCouleur.
// Its values are distinct, so a name read and written again comes back as the same name; an entry
// added with a value already present would be written under the earlier name.
constexpr std::array<CouleurNommee, 20> kCouleursNommees{{
    {"clBlack", 0x00000000},      {"clMaroon", 0x00000080}, {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},      {"clNavy", 0x00800000},   {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},       {"clGray", 0x00808080},   {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},        {"clLime", 0x0000FF00},   {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},       {"clFuchsia", 0x00FF00FF}, {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},      {"clMoneyGreen", 0x00C0DCC0}, {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},      {"clMedGray", 0x00A4A0A0},
}};

// Blanks and control characters, as the reader trims them.
QString Rogne(QStringView texte)
{
    // Every code unit up to 0x20 goes from both ends, tabs and carriage returns included; blanks
    // inside the text stay, and so does a no-break space (0xA0). A text of blanks alone gives an
    // empty string, since the second loop stops at debut.
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && texte[debut].unicode() <= 0x20)
        ++debut;
    while (fin > debut && texte[fin - 1].unicode() <= 0x20)
        --fin;
    return texte.mid(debut, fin - debut).toString();
}

// Digits only, the prefix already removed by the caller. `valeur` is written only on success, so a
// bad digit half way leaves the caller's colour as it was.
bool LitHexadecimal(QStringView chiffres, TCouleur& valeur)
{
    // Eight digits fill 32 bits; a ninth would push the first ones out of the value.
    if (chiffres.isEmpty() || chiffres.size() > 8)
        return false;
    TCouleur v = 0;
    for (QChar c : chiffres) {
        const char16_t u = c.unicode();
        TCouleur n = 0;
        if (u >= u'0' && u <= u'9')
            n = u - u'0';
        else if (u >= u'a' && u <= u'f')
            n = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            n = u - u'A' + 10;
        else
            return false;
        // Each digit shifts the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
        v = (v << 4) | n;
    }
    valeur = v;
    return true;
}

// One optional sign, then digits only; as in LitHexadecimal, `valeur` changes only on success. The
// range accepted joins the signed and the unsigned 32-bit ones: -2147483648 to 4294967295.
bool LitDecimal(QStringView texte, TCouleur& valeur)
{
    bool negatif = false;
    if (!texte.isEmpty() && (texte[0] == u'-' || texte[0] == u'+')) {
        negatif = texte[0] == u'-';
        texte = texte.mid(1);
    }
    // Catches the empty text and a sign standing alone.
    if (texte.isEmpty())
        return false;
    int64_t v = 0;
    for (QChar c : texte) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
        // Tested at each digit, not at the end: v stays below 2^32 before each multiplication, so
        // the 64-bit sum cannot overflow however long the text is.
        if (v > int64_t(std::numeric_limits<uint32_t>::max()))
            return false;
    }
    // The magnitude of the lowest int32_t is 2147483648, one more than its highest value; it is
    // negated in 64 bits because the result does not fit in 32.
    if (negatif && v > -int64_t(std::numeric_limits<int32_t>::min()))
        return false;
    // A negative number keeps its two's complement bits: -1 ends in 32 bits set to one.
    valeur = TCouleur(negatif ? uint64_t(-v) : uint64_t(v));
    return true;
}

QString TexteBooleen(bool valeur) { return valeur ? QStringLiteral("true") : QStringLiteral("false"); }

QString SiVide(const QString& valeur, const char* defaut)
{
    return valeur.isEmpty() ? QString::fromLatin1(defaut) : valeur;
}

}  // namespace

// Names are tried first, in any letter case, then the prefix chooses the base: "$10" and "0x10"
// are 16, "10" is ten. The text must already be trimmed, as DecoupeCleValeur leaves it; an empty
// one is refused by LitDecimal.
bool LitCouleur(const QString& texte, TCouleur& couleur)
{
    for (const auto& c : kCouleursNommees) {
        if (texte.compare(QLatin1String(c.nom), Qt::CaseInsensitive) == 0) {
            couleur = c.valeur;
            return true;
        }
    }
    if (texte.startsWith(u'$'))
        return LitHexadecimal(QStringView(texte).mid(1), couleur);
    if (texte.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return LitHexadecimal(QStringView(texte).mid(2), couleur);
    return LitDecimal(texte, couleur);
}

// LitCouleur reads back either form. 0x00FFFFFF becomes "clWhite", while 0x00FF8000, which has no
// name, becomes "$00FF8000".
QString TexteCouleur(TCouleur couleur)
{
    for (const auto& c : kCouleursNommees) {
        if (c.valeur == couleur)
            return QString::fromLatin1(c.nom);
    }
    return QStringLiteral("$%1").arg(couleur, 8, 16, QLatin1Char('0')).toUpper();
}

// A file that is missing or cannot be read gives the defaults of the structure, no splash and no
// topoTex; creating the file is left to LitConfiguration.
ReglagesDemarrage LitReglagesDemarrage(const QString& cheminFichier)
{
    ReglagesDemarrage reglages;
    QStringList lignes;
    if (!QFileInfo::exists(cheminFichier) || !quorix::LitLignes(cheminFichier, lignes))
        return reglages;
    for (const QString& ligne : lignes) {
        const auto [cle, valeur] = Configuration::DecoupeCleValeur(ligne);
        if (cle == QLatin1String("imageSplash")) {
            int32_t temps = 0;
            // A value that is not a whole number, or a negative one, shows no splash.
            reglages.tempsSplash = quorix::ConvertitEntier(valeur, temps) && temps > 0 ? temps : 0;
        } else if (cle == QLatin1String("topoTex") && valeur == QLatin1String("true")) {
            // Only the exact text "true" turns it on, as in AppliqueValeurs.
            reglages.topoTex = true;
        }
    }
    return reglages;
}

Configuration::Configuration(const QString& repProgramme)
    : cheminConfiguration(repProgramme
                          + (repProgramme.endsWith(u'/') ? QString() : QStringLiteral("/"))
                          + QStringLiteral("quorix5.ini"))
{
}

// Splits at the first "=", so a value may contain others: "a = b=c" gives "a" and "b=c". A line
// without "=" comes back with an empty key, which AppliqueValeurs skips.
std::pair<QString, QString> Configuration::DecoupeCleValeur(const QString& ligne)
{
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal < 0)
        return {QString(), Rogne(ligne)};
    return {Rogne(QStringView(ligne).left(egal)), Rogne(QStringView(ligne).mid(egal + 1))};
}

// Serves twice: as the content of a new file, and as the lines LitConfiguration applies when it
// can read none. These are not the fallbacks for a key absent from a file that was read, which
// stand in AppliqueValeurs and differ in places: couleurAxesAFC is 0x00FF8000 here and 0x000000FF
// there.
QStringList Configuration::LignesDefaut()
{
    return {
        QStringLiteral("firstUtilisation=true"),
        QStringLiteral("repertoireWorkSpace="),
        QStringLiteral("imageSplash=3000"),
        QStringLiteral("topoTex=false"),
        QStringLiteral("langueInterface=EN"),
        QStringLiteral("directionTexte=GD"),
        QStringLiteral("encodageParDefaut=XXX"),
        QStringLiteral("repertoireOrig=."),
        QStringLiteral("tailleInitialePanneauFond=350"),
        QStringLiteral("couleurTresse=030144255"),
        QStringLiteral("policeResultats=Arial Unicode MS"),
        QStringLiteral("taillePoliceResultats=13"),
        QStringLiteral("policeInterface=Arial Unicode MS"),
        QStringLiteral("taillePoliceInterface=13"),
        QStringLiteral("carteSectionsLgBoites=15"),
        QStringLiteral("carteSectionsNbBoitesLigne=50"),
        QStringLiteral("couleurFondGraphiques=0x00FFFFFF"),
        QStringLiteral("couleurFondAFCParties=0x0080FFFF"),
        QStringLiteral("couleurCadreAFCParties=0x00000000"),
        QStringLiteral("couleurTexteAFCParties=0x00000000"),
        QStringLiteral("couleurFondAFCClasses=0x00808080"),
        QStringLiteral("couleurCadreAFCClasses=0x00000000"),
        QStringLiteral("couleurTexteAFCClasses=0x00000000"),
        QStringLiteral("couleurTexteAFCTermes=0x00000000"),
        QStringLiteral("couleurAxesAFC=0x00FF8000"),
        QStringLiteral("tailleFonteAFCParties=13"),
        QStringLiteral("nomFonteAFCParties=Arial Unicode MS"),
        QStringLiteral("tailleFonteAFCClasses=13"),
        QStringLiteral("nomFonteAFCClasses=Arial Unicode MS"),
        QStringLiteral("tailleFonteAFCTermes=13"),
        QStringLiteral("nomFonteAFCTermes=Arial Unicode MS"),
        QStringLiteral("tailleAxesAFC=1"),
    };
}

bool Configuration::EcritConfigurationDefaut() const
{
    return quorix::EcritLignesSures(cheminConfiguration, LignesDefaut());
}

namespace {

// The writer's own keys, in the order it writes them.
constexpr std::array<const char*, 31> kClesEcrites{
    "imageSplash", "topoTex", "workInProgress", "langueInterface", "directionTexte",
    "encodageParDefaut", "repertoireOrig", "policeResultats", "taillePoliceResultats",
    "policeInterface", "taillePoliceInterface", "carteSectionsLgBoites",
    "carteSectionsNbBoitesLigne", "couleurFondGraphiques", "tailleInitialePanneauFond",
    "couleurFondAFCParties", "couleurCadreAFCParties", "couleurTexteAFCParties",
    "couleurFondAFCClasses", "couleurCadreAFCClasses", "couleurTexteAFCClasses",
    "couleurTexteAFCTermes", "couleurAxesAFC", "tailleFonteAFCParties", "nomFonteAFCParties",
    "tailleFonteAFCClasses", "nomFonteAFCClasses", "tailleFonteAFCTermes", "nomFonteAFCTermes",
    "tailleAxesAFC", "couleurTresse"};

// Keys the program knows but the writer does not write: kept as the file had them.
constexpr std::array<const char*, 4> kClesGardees{"firstUtilisation", "repertoireWorkSpace", "Q5Workspace",
                                                  "corpusParDefaut"};

// The comparison is exact, letter case included; N is deduced, so tables of different lengths
// share the function.
template <size_t N>
bool EstParmi(const QString& cle, const std::array<const char*, N>& cles)
{
    for (const char* c : cles) {
        if (cle == QLatin1String(c))
            return true;
    }
    return false;
}

}  // namespace

// An existing file that cannot be read is not replaced by the default one. Whatever fails, the
// settings are still assigned, so false tells the caller where the values came from, not that they
// are absent.
bool Configuration::LitConfiguration()
{
    bool lu = true;
    if (!QFileInfo::exists(cheminConfiguration))
        lu = EcritConfigurationDefaut();
    QStringList lignes;
    if (lu)
        lu = quorix::LitLignes(cheminConfiguration, lignes);
    // A failed reading may come from the default file that could not be written or from lines that
    // could not be read; both take the built-in lines, through the same parsing as a file's.
    if (!lu)
        lignes = LignesDefaut();
    std::vector<std::pair<QString, QString>> valeurs;
    valeurs.reserve(size_t(lignes.size()));
    for (const QString& ligne : lignes)
        valeurs.push_back(DecoupeCleValeur(ligne));
    AppliqueValeurs(valeurs);
    return lu;
}

// Assigns the settings in one pass from the pairs. When a key is repeated its last value wins;
// keys that no line below looks up have no effect. Lists of kept keys and of replacements start
// afresh, so a second reading does not add to the first.
void Configuration::AppliqueValeurs(const std::vector<std::pair<QString, QString>>& valeurs)
{
    QHash<QString, QString> table;
    // Position of each kept key in m_autresCles: a repeated key then updates its entry in place,
    // and is written back once, at the place of its first occurrence.
    QHash<QString, size_t> rangAutre;
    m_autresCles.clear();
    for (const auto& [cle, valeur] : valeurs) {
        if (cle.isEmpty())
            continue;
        table.insert(cle, valeur);
        if (!EstParmi(cle, kClesGardees))
            continue;
        const auto rang = rangAutre.constFind(cle);
        if (rang != rangAutre.constEnd()) {
            m_autresCles[*rang].second = valeur;
        } else {
            rangAutre.insert(cle, m_autresCles.size());
            m_autresCles.emplace_back(cle, valeur);
        }
    }
    // A missing key gives an empty text, so the readers below treat "absent" and "present but
    // empty" alike.
    const auto texte = [&](const char* cle) { return table.value(QString::fromLatin1(cle)); };

    // A value that does not convert reads as an empty one: that key's fallback applies, and the
    // reader says so.
    m_replis.clear();
    // An empty value takes the fallback silently; an unreadable one takes it and is recorded. With
    // "couleurAxesAFC=abc" the axes get 0x000000FF and the record says "clRed".
    const auto couleur = [&](const char* cle, TCouleur siVide) {
        TCouleur c = siVide;
        const QString t = texte(cle);
        if (!t.isEmpty() && !LitCouleur(t, c)) {
            c = siVide;
            m_replis.push_back({QString::fromLatin1(cle), t, TexteCouleur(c)});
        }
        return c;
    };
    // An integer within [plancher, plafond]; raised to the floor without a word when
    // `plancherTacite` (a bound the file's own values reach), any other change said.
    const auto entier = [&](const char* cle, int32_t siVide, int32_t plancher = INT32_MIN,
                            int32_t plafond = INT32_MAX, bool plancherTacite = false) {
        int32_t v = siVide;
        const QString t = texte(cle);
        bool dit = !t.isEmpty() && !quorix::ConvertitEntier(t, v);
        // Undoes whatever the failed conversion may have left in v, before the bounds are applied.
        if (dit)
            v = siVide;
        // Compared before the clamp, which would hide the difference. A font size of 100 becomes
        // 72 and is recorded; the default file's panel width of 350 becomes 400 without a record,
        // its floor being tacit.
        if (v > plafond || (v < plancher && !plancherTacite))
            dit = true;
        // The value recorded is the one after the clamp: "carteSectionsLgBoites=abc" falls back to
        // 0, is raised to 10, and the record says 10.
        v = std::clamp(v, plancher, plafond);
        if (dit)
            m_replis.push_back({QString::fromLatin1(cle), t, QString::number(v)});
        return v;
    };
    // The fallback should lie within the font bounds, otherwise an absent key would be recorded as
    // a replacement of an empty text.
    const auto police = [&](const char* cle, int32_t siVide) {
        return entier(cle, siVide, kTaillePoliceMin, kTaillePoliceMax);
    };
    const auto chaine = [&](const char* cle, const QString& siVide) {
        const QString t = texte(cle);
        return t.isEmpty() ? siVide : t;
    };

    // The order of these calls is the order of the records that Replis() returns.
    couleurTresse = couleur("couleurTresse", 0);
    // The fallback is the member's present value, so a file without this key leaves the size as it
    // is; the same holds for the three font settings that follow.
    taillePoliceResultats = police("taillePoliceResultats", taillePoliceResultats);
    policeResultats = chaine("policeResultats", policeResultats);
    taillePoliceInterface = police("taillePoliceInterface", taillePoliceInterface);
    policeInterface = chaine("policeInterface", policeInterface);
    tailleInitialePanneauFond = entier("tailleInitialePanneauFond", 0, 400, INT32_MAX, true);
    carteSectionsLgBoites = entier("carteSectionsLgBoites", 0, 10, kLgBoitesMax, true);
    carteSectionsNbBoitesLigne = entier("carteSectionsNbBoitesLigne", 0, 10, kNbBoitesLigneMax, true);
    langueInterface = chaine("langueInterface", QStringLiteral("EN"));
    corpusParDefaut = texte("corpusParDefaut");
    couleurFondGraphiques = couleur("couleurFondGraphiques", 0x00FFFFFF);
    couleurFondAFCParties = couleur("couleurFondAFCParties", 0x0080FFFF);
    couleurCadreAFCParties = couleur("couleurCadreAFCParties", 0);
    couleurTexteAFCParties = couleur("couleurTexteAFCParties", 0);
    couleurFondAFCClasses = couleur("couleurFondAFCClasses", 0x00808080);
    couleurCadreAFCClasses = couleur("couleurCadreAFCClasses", 0);
    couleurTexteAFCClasses = couleur("couleurTexteAFCClasses", 0);
    couleurTexteAFCTermes = couleur("couleurTexteAFCTermes", 0);
    couleurAxesAFC = couleur("couleurAxesAFC", 0x000000FF);
    tailleFonteAFCParties = police("tailleFonteAFCParties", 12);
    nomFonteAFCParties = chaine("nomFonteAFCParties", QStringLiteral("MS Sans Serif"));
    tailleFonteAFCClasses = police("tailleFonteAFCClasses", 12);
    nomFonteAFCClasses = chaine("nomFonteAFCClasses", QStringLiteral("MS Sans Serif"));
    tailleFonteAFCTermes = police("tailleFonteAFCTermes", 12);
    nomFonteAFCTermes = chaine("nomFonteAFCTermes", QStringLiteral("MS Sans Serif"));
    tailleAxesAFC = entier("tailleAxesAFC", 1, kTailleAxesMin, kTailleAxesMax);
    const QString splash = texte("imageSplash");
    // On unless the text is exactly "0" or "false", so an absent key means on. The flags below
    // differ in their default: topoTex needs "true", while workInProgress and firstUtilisation are
    // on unless "false".
    imageSplash = splash != QLatin1String("0") && splash != QLatin1String("false");
    topoTex = texte("topoTex") == QLatin1String("true");
    workInProgress = texte("workInProgress") != QLatin1String("false");
    firstUtilisation = texte("firstUtilisation") != QLatin1String("false");
    directionTexte = chaine("directionTexte", QStringLiteral("GD"));
    parentWorkspace = texte("Q5Workspace");
}

bool Configuration::EcritConfiguration(int32_t largeurPanneauFond)
{
    const auto nombre = [](int32_t n) { return QString::number(n); };
    // Paired by position with kClesEcrites: a key added, removed or moved there needs the same
    // change here, or values land under the wrong names. imageSplash goes out as 3000 or 0 because
    // the member is only a flag, while LitReglagesDemarrage reads the key as milliseconds.
    const QStringList valeurs{
        imageSplash ? QStringLiteral("3000") : QStringLiteral("0"),
        TexteBooleen(topoTex),
        TexteBooleen(workInProgress),
        SiVide(langueInterface, "EN"),
        SiVide(directionTexte, "GD"),
        SiVide(encodageParDefaut, "UTF-8"),
        SiVide(repertoireOrig, "."),
        policeResultats,
        nombre(taillePoliceResultats),
        policeInterface,
        nombre(taillePoliceInterface),
        nombre(carteSectionsLgBoites),
        nombre(carteSectionsNbBoitesLigne),
        TexteCouleur(couleurFondGraphiques),
        nombre(largeurPanneauFond),
        TexteCouleur(couleurFondAFCParties),
        TexteCouleur(couleurCadreAFCParties),
        TexteCouleur(couleurTexteAFCParties),
        TexteCouleur(couleurFondAFCClasses),
        TexteCouleur(couleurCadreAFCClasses),
        TexteCouleur(couleurTexteAFCClasses),
        TexteCouleur(couleurTexteAFCTermes),
        TexteCouleur(couleurAxesAFC),
        nombre(tailleFonteAFCParties),
        nomFonteAFCParties,
        nombre(tailleFonteAFCClasses),
        nomFonteAFCClasses,
        nombre(tailleFonteAFCTermes),
        nomFonteAFCTermes,
        nombre(tailleAxesAFC),
        TexteCouleur(couleurTresse),
    };
    QStringList lignes;
    lignes.reserve(qsizetype(kClesEcrites.size() + m_autresCles.size()));
    for (size_t i = 0; i < kClesEcrites.size(); ++i)
        lignes << QString::fromLatin1(kClesEcrites[i]) + u'=' + valeurs[qsizetype(i)];

    // The keys kept in memory come from their members, so that a change of them is not lost.
    for (const auto& [cle, valeur] : m_autresCles) {
        // The value as read serves only repertoireWorkSpace, which has no member; the other three
        // kept keys take their member's value.
        QString v = valeur;
        if (cle == QLatin1String("firstUtilisation"))
            v = TexteBooleen(firstUtilisation);
        else if (cle == QLatin1String("Q5Workspace"))
            v = parentWorkspace;
        else if (cle == QLatin1String("corpusParDefaut"))
            v = corpusParDefaut;
        lignes << cle + u'=' + v;
    }
    // A workspace folder chosen during the run is recorded even when the file had none.
    const bool avaitEspace = std::any_of(m_autresCles.begin(), m_autresCles.end(),
                                         [](const auto& c) { return c.first == QLatin1String("Q5Workspace"); });
    // m_autresCles is left unchanged, so a later write in the same run comes through here again
    // and still writes a single Q5Workspace line.
    if (!avaitEspace && !parentWorkspace.isEmpty())
        lignes << QStringLiteral("Q5Workspace=") + parentWorkspace;
    return quorix::EcritLignesSures(cheminConfiguration, lignes);
}
