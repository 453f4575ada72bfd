#pragma once
// The repeated-segment list: each segment's length, text and frequency, sortable by column and
// opened in alphabetical order;
// selected segments are dragged as one group in the swatch colour, sent through the popup
// menu, and the whole list goes to the report as an HTML page, an XML element and, when a
// partition exists, a table of counts per part. It docks itself in the main window's left
// page control.

#include "HoteListe.h"
#include "OutilsExploration.h"
#include "TCouleur.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class InterfaceMessages;
class ModeleSegments;
class HoteRapportCourant;
class Partition;
class QMenu;
class QToolButton;
class SegRep;
class TQuorixDragObject;

class TfrmSR : public QWidget {
    Q_OBJECT
public:
    // The engine, the message table and the host are not owned; the host outlives the window.
    TfrmSR(QWidget* owner, const InterfaceMessages* messages, SegRep* segments, HoteListe& hote);
    ~TfrmSR() override;

    void FormCreate();

    // Selects the rows that show these segments (segment numbers, whatever the sort).
    void SelectionneSegments(std::vector<int32_t> segments);
    // The group of the selected rows, in row order, in the swatch colour; null when none.
    void ListSRStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet);
    void ListSRColumnClick(int colonne);

    // Popup commands.
    void PopupMenuSegRepPopup();
    void Concordances1Click();
    void AccroissementSegments();

    TCouleur Couleur() const { return ShPastille->Couleur(); }

    // Adds the list to the current report.
    void SpdBtnRapClick();
    // The report's files, written into its work folder; the table's "Data" value, or "" when
    // it could not be written.
    bool EcritHTMLSegments(const QString& chemin) const;
    bool EcritXMLSegments(const QString& chemin) const;
    QString EcritVentilationSR(const Partition& partition) const;

    // The segment numbers of the selected rows, in row order.
    std::vector<int32_t> SegmentsSelectionnes() const;
    SegRep* Segments() const { return m_segments; }

    TListeGlissable* ListSR = nullptr;
    ModeleSegments* Modele = nullptr;
    QToolButton* SpdBtnRap = nullptr;
    TPastille* ShPastille = nullptr;
    QMenu* PopupMenuSegRep = nullptr;

protected:
    void changeEvent(QEvent* evenement) override;

private:
    QString message(int32_t numero, int32_t variante = 0) const;
    void envoie(bool concordance);
    void ajusteColonnes();
    std::vector<int32_t> m_largeursTextes;

    const InterfaceMessages* m_messages;
    SegRep* m_segments;
    HoteListe& m_hote;
    QString m_police;
    int32_t m_taillePolice = 10;
    QString m_fichierVentilation;
};
