#pragma once
// The settings of a correspondence analysis of a partition: the table sizes and the minimum
// frequency of the forms analysed. OK writes the engine's input table in the tools folder, runs
// the engine there and checks its results: the dialog closes with OK only after a run that
// succeeded, stays open when its numbers are refused, and closes with Cancel after a run that
// failed (the user has been told why).

#include "CalculAFC.h"
#include "EchecFichier.h"
#include "HoteCalculExterne.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class InterfaceMessages;
class Partition;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class baseQuorix14;

class TFenParamAFC : public QDialog {
    Q_OBJECT
public:
    // repUtils: the tools folder, ending with "/"; policeInterface: the interface font name;
    // hote: waits with the main window's gauge while the engine runs, and runs the dialog and its
    // boxes on its user's side.
    TFenParamAFC(QWidget* owner, const InterfaceMessages* messages, Partition* partition, const QString& repUtils,
                 const QString& policeInterface, std::unique_ptr<HoteCalculExterne> hote);
    ~TFenParamAFC() override;

    // Shows the dialog modally and returns its result.
    int Execute();

    void FormCreate();
    // The forms that reach the minimum frequency, and the factors that many forms allow.
    void CSpinEdit1Change();
    void BitBtnOKClick();
    void BitBtnAnnulerClick();
    // Checks the numbers and writes cadon.txt (the results of an earlier run are removed then).
    RefusCadon ecrireFichierCadon();

    // The results of the run that closed the dialog with OK.
    const ResultatsAFC& Resultats() const { return m_resultats; }
    // Whether OK started a run: the results of any earlier one are gone then, even when it failed.
    bool MoteurLance() const { return m_moteurLance; }
    // What the user is told for a refusal or a failed run.
    QString TexteRefus(RefusCadon refus) const;
    QString TexteEchec(const EchecAFC& echec) const;

    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAnnuler = nullptr;
    QLineEdit* EdTitre = nullptr;
    QLabel* LbTitre = nullptr;
    QSpinBox* EdNI = nullptr;
    QLineEdit* EdNJ = nullptr;
    QLineEdit* EdNI2 = nullptr;
    QSpinBox* EdNF = nullptr;
    QLineEdit* EdNJ2 = nullptr;
    QLabel* LbNI1 = nullptr;
    QLabel* LbNJ = nullptr;
    QLabel* LbNI2 = nullptr;
    QLabel* LbNF = nullptr;
    QLabel* LbNJ2 = nullptr;
    QLabel* LabelFqMin = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;

private:
    QString message(int32_t numero) const;
    void signale(const QString& texte, bool erreur);
    // NF follows NI: at most one factor fewer than the forms and than the parts.
    void ajusteFacteurs();
    DialoguesUtilisateur& utilisateur() const;

    const InterfaceMessages* m_messages;
    QString m_policeInterface;
    Partition* m_partition;
    const baseQuorix14* m_base;
    QString m_repUtils;
    std::unique_ptr<HoteCalculExterne> m_hote;  // never null: the maker hands it
    ResultatsAFC m_resultats;
    bool m_moteurLance = false;
    quorix::EchecFichier m_echecEcriture;
};
