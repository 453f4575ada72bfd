#pragma once
// The section map on the corpus page: the section-map command (a cutting chosen or made anew),
// the map made on the current cutting, the occurrences other windows send to it, and the
// specificities of the sections selected on it, listed on a left page.

#include "StructSpec.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class HoteCommandes;
class Palette;
class PrimSpec;
class QTabWidget;
class SessionCorpus;
class TFenCarteParag;
class TFenSpecGrp;
class TQuorixDragObject;
class decoupageEnSections14;

class CommandesCarte {
public:
    // The references are the main window's: its export folder, its slots of the map and of the
    // one specificities list, and its left panel (made with its form after this). The delimiters
    // of the current cutting are the session's.
    CommandesCarte(HoteCommandes& hote, SessionCorpus& session, Palette& couleurs,
                   const QString& repRapport, QPointer<QWidget>& carte, QPointer<TFenSpecGrp>& specifs,
                   QTabWidget*& listesGauche);
    ~CommandesCarte();

    // The command: the cutting dialog, then the map of the cutting it made.
    void ChoisitDecoupage();
    // The map of that cutting in place of the one shown; none without a cutting or a base.
    void Affiche(decoupageEnSections14* decoupage);
    // The map, made on the current cutting when there is none; null when it cannot be.
    TFenCarteParag* Assure();
    TFenCarteParag* Carte() const;
    // The map's tab of the corpus page, shown.
    void MontreOnglet();
    void AfficheOccurrences(const std::vector<int32_t>& positions);
    // The terms `objet` makes, once the map is there, dropped on it with these keys held; nothing
    // before a base.
    void DeposeTermes(const std::function<std::shared_ptr<TQuorixDragObject>()>& objet, Qt::KeyboardModifiers touches);
    // The specificities of the sections selected on the map, after their dialog.
    void SpecifsSelection();
    // Replaces the one specificities list by a list of sections.
    void AfficheSpecifs(std::vector<StructSpec> liste, int32_t nbSections, const QString& lbCorpRef,
                        const QString& lbParties, std::unique_ptr<PrimSpec> parametres);
    // The export pairs every map of the run wrote.
    int32_t& CompteurExportsCarte() { return m_compteurExports; }

private:
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    Palette& m_couleurs;
    QString& m_delimiteursSections;
    const QString& m_repRapport;
    QPointer<QWidget>& m_carte;
    QPointer<TFenSpecGrp>& m_specifs;
    QTabWidget*& m_listesGauche;
    QPointer<QWidget> m_choixDelim;  // the cutting dialog while it runs
    int32_t m_compteurExports = 0;
};
