#pragma once
// The running text of one part of a partition, every section of the part with its key markup,
// up to a chosen number of forms; shown modally by the AFC map and the partition window. The
// text is plain text: a corpus never reaches it as markup.

#include "DialoguesUtilisateur.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class InterfaceMessages;
class Partition;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TexteEnPages;

class TFenGrapheAFCExtraitTextePartie : public QDialog {
    Q_OBJECT
public:
    // partie: 0-based; the font is the main window's results font; direction "GD" reads left to
    // right, anything else right to left. utilisateur: the modal run and the colour dialog, the
    // maker's.
    TFenGrapheAFCExtraitTextePartie(QWidget* owner, const InterfaceMessages* messages, int32_t limite,
                                    Partition* partition, int32_t partie, const QString& police, int32_t taille,
                                    const QString& direction, DialoguesUtilisateur& utilisateur);

    // Shows the window modally and returns its result.
    int Execute();

    void RemplitExtrait(int32_t limite);
    void ComboBoxAfficherChange();
    void ImageChangeColorFond2Click();
    void Panel1DblClick();
    int32_t Limite() const { return m_limite; }

    QWidget* Panel1 = nullptr;
    QToolButton* ImageChangeColorFond2 = nullptr;
    QLabel* LabelAfficher = nullptr;
    QComboBox* ComboBoxAfficher = nullptr;
    QLabel* LabelNbOccExtrait = nullptr;
    QLabel* LabelPartiesContinues = nullptr;
    QToolButton* BtnEnr = nullptr;
    QPushButton* Button1 = nullptr;
    QPlainTextEdit* RichEditExtrait = nullptr;
    TexteEnPages* PagesExtrait = nullptr;  // hidden while the extract fits one page

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QString message(int32_t numero, int32_t variante = 0) const;
    void fixeFond(const QColor& couleur);

    const InterfaceMessages* m_messages;
    int32_t m_limite;
    Partition* m_partition;
    int32_t m_partie;
    DialoguesUtilisateur& m_utilisateur;
};
