#pragma once
// The base export dialog: what to write (the whole corpus, the sections chosen on the section
// map, the selected parts of the current partition, or the parts an order file names, in its
// order), the section options and the output file. The permutation is written by the dialog
// itself; the main window's export command writes the others.

#include "DialoguesUtilisateur.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class InterfaceMessages;
class QCheckBox;
class QPushButton;
class QRadioButton;
class baseQuorix14;

struct HoteExport {
    explicit HoteExport(DialoguesUtilisateur& u) : utilisateur(u) {}

    // The order file's open dialog and the output file's save dialog.
    DialoguesUtilisateur& utilisateur;
    const baseQuorix14* base = nullptr;
    // A partition page is shown on its first tab: the selected parts can be exported.
    bool partitionPremierOnglet = false;
    QString dossierBase;  // where the save dialog starts, ending with "/"
    const InterfaceMessages* messages = nullptr;
    std::function<void(const QString& texte, bool erreur)> signale;
};

class TFenParamExport : public QDialog {
    Q_OBJECT
public:
    TFenParamExport(QWidget* owner, HoteExport hote);

    void RadioButtonExporterToutCorpusClick();
    void RadioButtonExporterSectionsClick();
    // Also the click of RadioButtonExporterPermutation.
    void RadioButtonExporterPartiesSelectionneesClick();
    void CheckBoxSelecClick();
    void CheckBoxColorClick();
    void CheckBoxExportViergesClick();
    void Button1Click();
    void BtnOKClick();
    // Writes the parts of the order file, in its order, to the output file. False when nothing
    // was written (no order file, no output file, or a file that cannot be written), said to the user.
    bool ExportePermutation();

    QRadioButton* RadioButtonExporterToutCorpus = nullptr;
    QRadioButton* RadioButtonExporterPermutation = nullptr;
    QRadioButton* RadioButtonExporterSections = nullptr;
    QRadioButton* RadioButtonExporterPartiesSelectionnees = nullptr;
    QCheckBox* CheckBoxSelec = nullptr;
    QCheckBox* CheckBoxColor = nullptr;
    QCheckBox* CheckBoxExportVierges = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

    // 0 whole corpus, 1 sections, 2 permutation, 3 selected parts; -1 before any choice.
    int32_t choix = -1;
    bool selectionnees = false, coloriees = false, vierges = false;
    QString cheminSortie;
    QString cheminOrdre;
    QStringList nomsParties;
    QString nomTypeCle;

private:
    QString Message(int32_t numero) const;

    HoteExport m_hote;
};

// The export dialog while it is open.
inline QPointer<TFenParamExport> FenParamExport;
