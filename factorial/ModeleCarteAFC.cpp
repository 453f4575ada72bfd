#include "ModeleCarteAFC.h"

#include "Configuration.h"
#include "InterfaceMessages.h"
#include "Partition.h"
#include "StyleElementAFC.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>

#include <algorithm>

ModeleCarteAFC::ModeleCarteAFC(const InterfaceMessages* messages, Partition* partition, QString dossierResultats,
                               const Configuration* reglages)
    : m_messages(messages), m_partition(partition), m_dossierResultats(std::move(dossierResultats)), m_source(reglages)
{
    if (m_partition)
        m_erreur = m_resultats.Lit(m_dossierResultats, *m_partition);
    // A table that does not describe the partition draws no part: each part is indexed by its
    // element.
    if (m_erreur.echec())
        m_resultats.points = TListePoints(0);

    ConstruitParties();
    const TListePoints& pts = m_resultats.points;
    if (pts.n > 0) {
        m_bornes = BornesDonnees(pts.X(), pts.Y());
        m_bornes.xMax += 0.02;
    }
    m_cadre = m_bornes;
    m_axeX = pts.AxeX();
    m_axeY = pts.AxeY();
}

QString ModeleCarteAFC::message(int32_t numero, int32_t variante) const
{
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

QString ModeleCarteAFC::NomPartie(int32_t p) const
{
    if (!m_partition || !m_partition->Base || p < 0 || size_t(p) >= m_partition->ContenusParties.size())
        return QString();
    const int32_t contenu = m_partition->ContenusParties[size_t(p)];
    return m_afficherNoms ? m_partition->Base->RetourneGraphie(contenu) : QString::number(contenu);
}

// --- Settings and records ------------------------------------------------------------------------

void ModeleCarteAFC::LitReglages()
{
    const Configuration* c = m_source;
    if (!c)
        return;
    ReglagesCarteAFC& r = m_reglages;
    r.fondParties = c->couleurFondAFCParties;
    r.cadreParties = c->couleurCadreAFCParties;
    r.texteParties = c->couleurTexteAFCParties;
    r.axes = c->couleurAxesAFC;
    r.fondClasses = c->couleurFondAFCClasses;
    r.cadreClasses = c->couleurCadreAFCClasses;
    r.texteClasses = c->couleurTexteAFCClasses;
    r.texteTermes = c->couleurTexteAFCTermes;
    r.tailleParties = c->tailleFonteAFCParties;
    r.tailleClasses = c->tailleFonteAFCClasses;
    r.tailleTermes = c->tailleFonteAFCTermes;
    r.policeParties = c->nomFonteAFCParties;
    r.policeClasses = c->nomFonteAFCClasses;
    r.policeTermes = c->nomFonteAFCTermes;
    r.epaisseurAxes = c->tailleAxesAFC;
}

void ModeleCarteAFC::ConstruitParties()
{
    LitReglages();
    const TListePoints& pts = m_resultats.points;
    m_fiches.assign(size_t(std::max(pts.n, 0)), ficheBitmapAFC{});
    for (int32_t i = 0; i < pts.n; ++i) {
        ficheBitmapAFC& f = m_fiches[size_t(i)];
        f.x = f.x0 = pts.X()[size_t(i)];
        f.y = f.y0 = pts.Y()[size_t(i)];
        f.libelle = NomPartie(i);
        f.couleurFond = m_reglages.fondParties;
        f.couleurCadre = m_reglages.cadreParties;
        f.couleurTexte = m_reglages.texteParties;
    }
    perime();
}

QSize ModeleCarteAFC::tailleEtiquetteTexte(const QString& texte, int32_t genre) const
{
    const bool classe = genre == 2;
    const QFontMetrics m(QFont(classe ? m_reglages.policeClasses : m_reglages.policeTermes,
                               std::max(1, classe ? m_reglages.tailleClasses : m_reglages.tailleTermes)));
    return {m.horizontalAdvance(texte) + 5 + (classe ? 5 : 0), m.height() + 5};
}

QStringList ModeleCarteAFC::ChangeAxe(bool vertical, int32_t k)
{
    TListePoints& pts = m_resultats.points;
    if (pts.n <= 0)
        return {};
    // The same factor on both axes is refused.
    if (k != (vertical ? m_axeX : m_axeY) && k >= 0)
        (vertical ? m_axeY : m_axeX) = k;
    if (vertical)
        pts.ChoisitAxeY(m_axeY);
    else
        pts.ChoisitAxeX(m_axeX);
    const CadreAFC b = BornesDonnees(pts.X(), pts.Y());
    if (vertical) {
        m_bornes.yMin = b.yMin;
        m_bornes.yMax = b.yMax;
    } else {
        m_bornes.xMin = b.xMin;
        m_bornes.xMax = b.xMax;
    }
    ConstruitParties();
    m_termes.clear();
    // Classes are placed again on the new factors.
    m_classes.clear();
    perime();
    QStringList sansPlace;
    for (size_t i = 0; i < m_lignesClasses.size(); ++i)
        if (const QString l = ajouteClasse(i); !l.isEmpty())
            sansPlace << l;
    return sansPlace;
}

void ModeleCarteAFC::AppliqueModes(int32_t parties, int32_t termes, int32_t classes)
{
    m_modeParties = parties;
    m_modeTermes = termes;
    m_modeClasses = classes;
    const auto applique = [](std::vector<bitmapTgen>& liste, int32_t mode) {
        if (mode == 2) {
            liste.clear();
            return;
        }
        for (bitmapTgen& t : liste) {
            t.largeur = mode == 0 ? t.largeurEtiquette : 0;
            t.hauteur = mode == 0 ? t.hauteurEtiquette : 0;
        }
    };
    applique(m_termes, termes);
    applique(m_classes, classes);
    if (classes == 2)
        m_lignesClasses.clear();
    perime();
}

// --- Terms and classes ---------------------------------------------------------------------------

bool ModeleCarteAFC::placeEtiquette(const std::vector<double>& comptes, const QString& libelle, int32_t genre,
                                    int32_t mode, bitmapTgen& etiquette) const
{
    float x = 0, y = 0;
    // A row that is in none of the analysed parts has no place on the map.
    if (!ProjetteLigne(comptes, m_resultats.points, m_resultats.valeurs.racinesInverses, x, y))
        return false;
    etiquette.x = x;
    etiquette.y = y;
    const QSize taille = tailleEtiquetteTexte(libelle, genre);
    etiquette.largeurEtiquette = etiquette.largeur = taille.width();
    etiquette.hauteurEtiquette = etiquette.hauteur = taille.height();
    if (mode == 1)
        etiquette.largeur = etiquette.hauteur = 0;
    etiquette.libelle = libelle;
    return true;
}

QString ModeleCarteAFC::AjouteTerme(const TTgenDragObject& source, bool controle)
{
    if (!m_partition || !m_partition->Base)
        return QString();
    LitReglages();
    const size_t nb = std::min(size_t(std::max(source.Nb, 0)), source.Entites.size());
    const QString libelle = !source.Nom.isEmpty() ? source.Nom
                                                  : m_partition->Base->RetourneGraphie(source.Entites[0])
                                                        + (nb >= 2 ? QStringLiteral("+") : QString());
    const bool fusion = nb >= 2 && !controle;
    std::vector<double> comptes(size_t(m_partition->NbParties), 0.0);
    for (int32_t j = 0; j < m_partition->NbParties; ++j)
        for (size_t k = 0; k < (fusion ? nb : 1); ++k)
            comptes[size_t(j)] += frequenceEntiteDansPartie(m_partition, source.Entites[k], j);
    bitmapTgen t;
    if (!placeEtiquette(comptes, libelle, 1, m_modeTermes, t))
        return libelle;
    t.terme = source.Entites[0];
    t.groupe = fusion;
    t.couleur = source.ACouleur() ? TCouleur(source.Couleur) : m_reglages.texteTermes;
    const auto meme =
        std::find_if(m_termes.begin(), m_termes.end(), [&](const bitmapTgen& e) { return e.libelle == libelle; });
    if (meme != m_termes.end())
        *meme = t;
    else
        m_termes.push_back(t);
    perime();
    return QString();
}

void ModeleCarteAFC::RetireTerme(const QString& libelle)
{
    if (!libelle.isEmpty()) {
        const auto it = std::find_if(m_termes.begin(), m_termes.end(),
                                     [&libelle](const bitmapTgen& t) { return t.libelle == libelle; });
        if (it != m_termes.end())
            m_termes.erase(it);
    }
    perime();
}

void ModeleCarteAFC::MasqueTerme(int32_t t)
{
    if (t >= 0 && size_t(t) < m_termes.size())
        m_termes[size_t(t)].largeur = m_termes[size_t(t)].hauteur = 0;
    perime();
}

QStringList ModeleCarteAFC::PlaceClasses(const std::vector<std::vector<int32_t>>& lignes)
{
    m_classes.clear();
    perime();
    m_lignesClasses.clear();
    for (const std::vector<int32_t>& l : lignes)
        m_lignesClasses.emplace_back(l.begin(), l.end());
    LitReglages();
    QStringList sansPlace;
    for (size_t i = 0; i < m_lignesClasses.size(); ++i)
        if (const QString l = ajouteClasse(i); !l.isEmpty())
            sansPlace << l;
    return sansPlace;
}

QString ModeleCarteAFC::ajouteClasse(size_t ligne)
{
    const QString libelle = message(269) + u' ' + QString::number(ligne + 1);
    bitmapTgen c;
    if (!placeEtiquette(m_lignesClasses[ligne], libelle, 2, m_modeClasses, c))
        return libelle;
    c.terme = int32_t(ligne);
    c.couleur = m_reglages.texteClasses;
    m_classes.push_back(c);
    perime();
    return QString();
}

void ModeleCarteAFC::RecoloreTermes()
{
    for (bitmapTgen& t : m_termes)
        t.couleur = m_reglages.texteTermes;
    perime();
}

void ModeleCarteAFC::ModifieStylePartie(int32_t p, const StyleElementAFC& s)
{
    if (p < 0 || size_t(p) >= m_fiches.size())
        return;
    ficheBitmapAFC& f = m_fiches[size_t(p)];
    f.italique = s.italiqueElementAFC;
    f.gras = s.grasElementAFC;
    f.tailleFonte = s.tailleFonteElementAFC;
    f.couleurFond = s.couleurFondElementAFC;
    f.couleurCadre = s.couleurCadreElementAFC;
    f.couleurTexte = s.couleurTexteElementAFC;
    perime();
}

// --- Layout and drawing ----------------------------------------------------------------------------

void ModeleCarteAFC::Dispose(QSize taille)
{
    LitReglages();
    const int32_t W = taille.width(), H = taille.height();
    const TListePoints& pts = m_resultats.points;
    const size_t n = size_t(std::max(pts.n, 0));

    std::vector<PointCadre> points;
    points.reserve(n + m_termes.size() + m_classes.size());
    for (size_t i = 0; i < n; ++i)
        points.push_back({pts.X()[i], pts.Y()[i], int32_t(m_fiches[i].libelle.size())});
    for (const std::vector<bitmapTgen>* liste : {&m_termes, &m_classes})
        for (const bitmapTgen& t : *liste)
            points.push_back({t.x, t.y, int32_t(t.libelle.size())});
    m_cadre = CalculeCadre(m_bornes, points, W, H);
    const RepereCarte r(m_cadre, W, H);

    // The label list: boxes at the parts' coordinates, in the part font of the settings. Text
    // sizes are kept while the font and the names stay.
    const QString cle = m_reglages.policeParties + u'/' + QString::number(m_reglages.tailleParties) + u'/'
                        + QString::number(n) + u'/' + QString::number(m_afficherNoms);
    if (cle != m_cleTaillesListe) {
        const QFontMetrics m(QFont(m_reglages.policeParties, std::max(1, m_reglages.tailleParties)));
        m_largeurTexteListe.resize(n);
        m_hauteurTexteListe.assign(n, m.height());
        for (size_t i = 0; i < n; ++i)
            m_largeurTexteListe[i] = m.horizontalAdvance(m_fiches[i].libelle);
        m_cleTaillesListe = cle;
    }
    m_boitesListe.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_boitesListe[i] = {r.versEcranX(pts.X()[i]), r.versEcranY(pts.Y()[i]), m_largeurTexteListe[i] + 7,
                            m_hauteurTexteListe[i] + 7};
    m_indexListe.Construit(m_boitesListe);

    // The drawn labels: the selection frame and the supplementary fill follow the partition.
    QString policeCourante;
    QFontMetrics metrique{QFont()};
    std::vector<EtiquetteAPlacer> aPlacer(n);
    for (size_t i = 0; i < n; ++i) {
        ficheBitmapAFC& f = m_fiches[i];
        const bool selectionne = m_partition && i < m_partition->PartiesSelectionnees.size()
                                 && m_partition->PartiesSelectionnees[i];
        const bool actif = !m_partition || (i < m_partition->PartiesActives.size() && m_partition->PartiesActives[i]);
        f.selectionne = selectionne;
        f.epaisseurCadre = selectionne ? 3 : 1;
        if (selectionne)
            f.couleurCadre = kBleuSelectionAFC;
        f.visible = actif;
        f.hachure = !actif;
        const QString cleFonte = CleFontePartieAFC(f);
        if (cleFonte != policeCourante) {
            metrique = QFontMetrics(FontePartieAFC(m_reglages.policeParties, f));
            policeCourante = cleFonte;
        }
        f.largeur = metrique.horizontalAdvance(f.libelle) + 8;
        f.hauteur = metrique.height() + 5;
        EtiquetteAPlacer& e = aPlacer[i];
        e.x = r.versEcranX(f.x0);
        e.y = r.versEcranY(f.y0);
        e.largeur = f.largeur;
        e.hauteur = f.hauteur;
        e.poids = i < pts.masse.size() ? pts.masse[i] : 0;
        e.prioritaire = selectionne;
        if (f.x != f.x0 || f.y != f.y0)
            e.fixe = BoiteEtiquette{r.versEcranX(f.x) + kEcartEtiquette, r.versEcranY(f.y), f.largeur, f.hauteur};
    }
    const auto boites = [&r](const std::vector<bitmapTgen>& liste, std::vector<BoiteEtiquette>& sortie) {
        sortie.resize(liste.size());
        for (size_t i = 0; i < liste.size(); ++i)
            sortie[i] = {r.versEcranX(liste[i].x), r.versEcranY(liste[i].y), liste[i].largeur, liste[i].hauteur};
    };
    boites(m_termes, m_boitesTermes);
    m_termesDessines = EtiquettesGardees(m_boitesTermes, kSeuilEtiquettes);
    m_indexTermes.Construit(m_boitesTermes, m_termesDessines);
    boites(m_classes, m_boitesClasses);
    m_classesDessinees = EtiquettesGardees(m_boitesClasses, kSeuilEtiquettes);
    m_indexClasses.Construit(m_boitesClasses, m_classesDessinees);

    // The parts' labels keep clear of the terms and classes drawn.
    std::vector<BoiteEtiquette> obstacles;
    for (const auto& [liste, gardes] : {std::pair{&m_boitesTermes, &m_termesDessines},
                                        std::pair{&m_boitesClasses, &m_classesDessinees}})
        for (size_t i = 0; i < liste->size(); ++i)
            if ((*gardes)[i])
                obstacles.push_back((*liste)[i]);
    if (!MemePlacement(aPlacer, obstacles, taille)) {
        m_etiquettesParties = PlaceEtiquettes(aPlacer, W, H, obstacles, kSeuilEtiquettes);
        m_aPlacer = std::move(aPlacer);
        m_obstacles = std::move(obstacles);
        m_taillePlacement = taille;
    }
    std::vector<BoiteEtiquette> boitesFiches(n);
    std::vector<uint8_t> dessinees(n);
    for (size_t i = 0; i < n; ++i) {
        boitesFiches[i] = m_etiquettesParties[i].boite;
        dessinees[i] = m_etiquettesParties[i].dessinee;
    }
    m_indexFiches.Construit(boitesFiches, dessinees);
    std::vector<BoiteEtiquette> pointsCaches;
    for (const EtiquettePlacee& e : m_etiquettesParties)
        pointsCaches.push_back(e.dessinee ? BoiteEtiquette{} : BoiteEtiquette{e.x - kRayonSurvol, e.y - kRayonSurvol,
                                                                                2 * kRayonSurvol + 1, 2 * kRayonSurvol + 1});
    m_indexPointsCaches.Construit(pointsCaches);
    if (m_survol >= 0 && (size_t(m_survol) >= n || m_etiquettesParties[size_t(m_survol)].dessinee))
        m_survol = -1;
    m_dispositionAJour = true;
    m_tailleDisposee = taille;
}

void ModeleCarteAFC::DisposeSiPerimee(QSize taille)
{
    // The tree of parts keeps the boxes it drew.
    if (m_typeVue == Vue::Carte && (!m_dispositionAJour || m_tailleDisposee != taille))
        Dispose(taille);
}

void ModeleCarteAFC::Dessine(QPainter& p, int32_t largeur, int32_t hauteur, const QColor& fond,
                             std::optional<QRect> bande, bool avecSurvol)
{
    if (m_typeVue == Vue::Carte) {
        DessineCarteAFC(p, largeur, hauteur,
                        {m_reglages, fond, m_cadre, m_fiches, m_etiquettesParties, avecSurvol ? m_survol : -1, m_termes,
                         m_boitesTermes, m_termesDessines, m_classes, m_boitesClasses, m_classesDessinees, bande});
        return;
    }
    TListePoints& pts = m_resultats.points;
    const QString fichier = m_dossierResultats + QStringLiteral("Arbre14.txt");
    // The tree is drawn only when a clustering of the parts has left its file.
    const bool lu = QFileInfo::exists(fichier) && LitArbre(fichier, pts.n, m_feuillesArbre);
    if (lu)
        LitReglages();
    else
        m_feuillesArbre.clear();
    std::vector<QString> noms(size_t(std::max(pts.n, 0)));
    for (size_t i = 0; lu && i < noms.size(); ++i)
        noms[i] = NomPartie(int32_t(i));
    std::vector<BoiteEtiquette> boites = DessineArbreAFC(
        p, largeur, hauteur, {m_reglages, fond, lu ? &m_feuillesArbre : nullptr, message(516), noms, m_partition});
    if (!lu)
        return;
    // Pointing on the tree finds the parts at their leaves' labels.
    for (size_t i = 0; i < boites.size() && boites[i].largeur > 0; ++i) {
        pts.FixePosX(int32_t(boites[i].gauche), int32_t(i));
        pts.FixePosY(int32_t(boites[i].haut), int32_t(i));
    }
    m_boitesListe = std::move(boites);
    perime();
}

// --- Pointing ----------------------------------------------------------------------------------------

int32_t ModeleCarteAFC::TermeSous(QSize taille, double x, double y)
{
    DisposeSiPerimee(taille);
    return m_indexTermes.Premier(x, y);
}

int32_t ModeleCarteAFC::ClasseSous(QSize taille, double x, double y)
{
    DisposeSiPerimee(taille);
    return m_indexClasses.Premier(x, y);
}

int32_t ModeleCarteAFC::PartieSous(QSize taille, double x, double y)
{
    DisposeSiPerimee(taille);
    return m_indexListe.Premier(x, y);
}

int32_t ModeleCarteAFC::FicheSous(QSize taille, double x, double y)
{
    DisposeSiPerimee(taille);
    // The label a hover shows lies over the others.
    if (m_survol >= 0 && m_etiquettesParties[size_t(m_survol)].boite.Contient(x, y))
        return m_survol;
    return m_indexFiches.Premier(x, y);
}

bool ModeleCarteAFC::Survole(QSize taille, QPoint pos)
{
    DisposeSiPerimee(taille);
    int32_t survol = -1;
    // The label shown stays while the pointer goes from the point onto it.
    if (m_survol >= 0 && m_etiquettesParties[size_t(m_survol)].boite.Contient(pos.x(), pos.y()))
        survol = m_survol;
    else if (m_typeVue == Vue::Carte && m_modeParties == 0)
        survol = m_indexPointsCaches.Premier(pos.x(), pos.y());
    const bool change = survol != m_survol;
    m_survol = survol;
    return change;
}

bool ModeleCarteAFC::MemePlacement(const std::vector<EtiquetteAPlacer>& aPlacer,
                                   const std::vector<BoiteEtiquette>& obstacles, QSize taille) const
{
    const auto memeBoite = [](const BoiteEtiquette& a, const BoiteEtiquette& b) {
        return a.gauche == b.gauche && a.haut == b.haut && a.largeur == b.largeur && a.hauteur == b.hauteur;
    };
    const auto memeEtiquette = [&memeBoite](const EtiquetteAPlacer& a, const EtiquetteAPlacer& b) {
        return a.x == b.x && a.y == b.y && a.largeur == b.largeur && a.hauteur == b.hauteur && a.poids == b.poids
               && a.prioritaire == b.prioritaire && a.fixe.has_value() == b.fixe.has_value()
               && (!a.fixe || memeBoite(*a.fixe, *b.fixe));
    };
    return taille == m_taillePlacement && m_etiquettesParties.size() == aPlacer.size()
           && std::equal(aPlacer.begin(), aPlacer.end(), m_aPlacer.begin(), m_aPlacer.end(), memeEtiquette)
           && std::equal(obstacles.begin(), obstacles.end(), m_obstacles.begin(), m_obstacles.end(), memeBoite);
}

PointageAFC ModeleCarteAFC::Pointe(QSize taille, QPoint pos)
{
    const double x = pos.x(), y = pos.y();
    const bool carte = m_typeVue == Vue::Carte;
    PointageAFC r;
    r.terme = TermeSous(taille, x, y);
    r.classe = ClasseSous(taille, x, y);
    r.partie = carte ? PartieSous(taille, x, y) : -1;
    r.fiche = carte ? FicheSous(taille, x, y) : -1;
    return r;
}

bool ModeleCarteAFC::DeplaceEtiquette(const PointageAFC& pointe, double dx, double dy)
{
    perime();
    const auto deplace = [dx, dy](auto& e) {
        e.x += dx;
        e.y -= dy;
    };
    if (pointe.terme >= 0 && size_t(pointe.terme) < m_termes.size())
        deplace(m_termes[size_t(pointe.terme)]);
    else if (pointe.classe >= 0 && size_t(pointe.classe) < m_classes.size())
        deplace(m_classes[size_t(pointe.classe)]);
    else if (pointe.fiche >= 0 && size_t(pointe.fiche) < m_fiches.size()) {
        ficheBitmapAFC& f = m_fiches[size_t(pointe.fiche)];
        // A label the layout moved off its own place leaves from where it was drawn.
        if ((dx != 0 || dy != 0) && size_t(pointe.fiche) < m_etiquettesParties.size()
            && m_etiquettesParties[size_t(pointe.fiche)].deplacee && f.x == f.x0 && f.y == f.y0) {
            const RepereCarte r = Repere(m_tailleDisposee);
            const BoiteEtiquette& b = m_etiquettesParties[size_t(pointe.fiche)].boite;
            f.x = r.versDonneesX(b.gauche - kEcartEtiquette);
            f.y = r.versDonneesY(b.haut);
        }
        deplace(f);
    } else
        return false;
    return true;
}

void ModeleCarteAFC::SelectionnePartie(int32_t p, bool controle)
{
    if (!m_partition || p < 0 || p >= m_partition->NbParties)
        return;
    auto& choisies = m_partition->PartiesSelectionnees;
    auto& actives = m_partition->PartiesActives;
    if (!controle)
        std::fill(choisies.begin(), choisies.end(), uint8_t(0));
    if (actives[size_t(p)])
        choisies[size_t(p)] = 1;
    if (choisies[size_t(p)] && !actives[size_t(p)])
        actives[size_t(p)] = 1;
}

void ModeleCarteAFC::SelectionneRectangle(const QRect& rectangle, bool controle)
{
    if (!m_partition)
        return;
    auto& choisies = m_partition->PartiesSelectionnees;
    auto& actives = m_partition->PartiesActives;
    if (!controle)
        std::fill(choisies.begin(), choisies.end(), uint8_t(0));
    const TListePoints& pts = m_resultats.points;
    const bool carte = m_typeVue == Vue::Carte;
    for (int32_t i = 0; i < pts.n && size_t(i) < m_boitesListe.size(); ++i) {
        const BoiteEtiquette& b = m_boitesListe[size_t(i)];
        int32_t partie = i;
        int32_t gauche = TronquePixel(b.gauche), haut = TronquePixel(b.haut);
        if (!carte) {
            if (size_t(i) >= m_feuillesArbre.size())
                continue;
            partie = m_feuillesArbre[size_t(i)].first - 1;
            gauche = TronquePixel(pts.posX[size_t(i)]);
            haut = TronquePixel(pts.posY[size_t(i)]);
        }
        if (partie < 0 || partie >= m_partition->NbParties)
            continue;
        const int32_t droite = gauche + b.largeur, bas = haut + b.hauteur;
        if (rectangle.left() <= droite && rectangle.right() >= gauche && rectangle.top() <= bas
            && rectangle.bottom() >= haut) {
            choisies[size_t(partie)] = 1;
            actives[size_t(partie)] = 1;
        }
    }
}
