#pragma once
// The report panel of the main window: the report tree with its save and remove buttons, the
// add and view commands of the top panel, and the memo of a node on a right click.

#include "DialoguesUtilisateur.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class MemoRapport;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Rapport;
class baseQuorix14;
class InterfaceMessages;

// What the panel asks of the main window about the active analysis window.
class HoteRapport {
public:
    virtual ~HoteRapport() = default;
    // The kind of the current sheet ("" when none) and the current page (-1 when none).
    virtual QString TypeFicheCourante() const = 0;
    virtual int32_t PageCourante() const = 0;
    // A short notice for the user, in the main window's status bar.
    virtual void AfficheStatut(const QString& texte) { (void)texte; }
    // The main window's gauge: 0 resets it, n > 0 advances it.
    virtual void AvanceJauge(int32_t n) { (void)n; }
    // The user's side of the panel's folder choice, boxes and viewer.
    virtual DialoguesUtilisateur& Utilisateur() = 0;
    // Whether the host has a reader of pages of its own, and a page shown there, modally.
    virtual bool LecteurPages() const { return false; }
    virtual void LitPage(const QString& page) { (void)page; }
};

// How one sheet kind adds its element: whether its window exists on that page, and the
// window's builder (which writes its files and calls AjouteElement).
struct ConstructeurRapport {
    std::function<bool(int32_t page)> fenetreExiste;
    std::function<void(int32_t page)> construit;
};

class PanneauRapport : public QWidget {
    Q_OBJECT
public:
    // Folders end with "/": the workspace's rapport/ (the report's work folder) and bin/.
    PanneauRapport(QWidget* parent, HoteRapport& hote, const InterfaceMessages* messages,
                   const QString& dossierRapport, const QString& dossierBin);
    ~PanneauRapport() override;

    // The builder called by the add command for a sheet kind.
    void FixeConstructeur(const QString& type, ConstructeurRapport constructeur);

    // A base was opened: the tree back to its root, a new report, saving enabled.
    void NouveauRapport(const baseQuorix14* base);
    void InitArbreRapport();
    bool RapportExiste() const;
    // The report the windows add to; null before a base is opened.
    Rapport* RapportCourant() const { return m_rapport.get(); }

    QTreeWidget* TreeViewRapport;
    QWidget* PanBtnRapport;
    QPushButton* BtnSauvRapport;
    QPushButton* BtnEliminerElementRapport;

public slots:
    void buttonImageAjouteRapportClick();
    void BtnSauvRapportClick();
    void buttonImageVoirRapportClick();
    void BtnEliminerElementRapportClick();

public:
    void TreeViewRapportKeyUp(int touche);
    void TreeViewRapportMouseUp(Qt::MouseButton bouton, const QPoint& position);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    // The user's side of the commands: the host's (the standard one without a host), or a
    // test's.
    virtual QString ChoisitDossier(const QString& titre);
    // True when the dialog closed with OK; its text then in `texte`.
    virtual bool EditeMemo(const MemoRapport* memo, int32_t numero, QString& texte);
    // False when no viewer could be started.
    virtual bool OuvreFichier(const QString& chemin);
    // A yes-or-no question: true for yes.
    virtual bool Demande(const QString& texte);
    virtual void Informe(const QString& texte);
    virtual void SignaleErreur(const QString& texte);

private:
    void elimine(QTreeWidgetItem* noeud);
    QString message(int32_t numero) const;
    DialoguesUtilisateur& utilisateur() const;

    HoteRapport& m_hote;
    const InterfaceMessages* m_messages;
    QString m_dossierRapport;
    QString m_dossierBin;
    std::map<QString, ConstructeurRapport> m_constructeurs;
    std::unique_ptr<Rapport> m_rapport;
};
