#pragma once
// The borderless three-way chooser of the corpus set-up dialog: a text file in Quorix's own
// format, a folder of texts, or texts in other formats. The owner shows a picture of the
// choice under the mouse or the focus; Return takes the focused choice.

#include <QDialog>

#include <cstdint>
#include <functional>

class InterfaceMessages;
class QLabel;
class QPushButton;
class QToolButton;

class TFenChoixFormatFichier : public QDialog {
    Q_OBJECT
public:
    enum Resultat : int32_t { FormatQuorix = 6, Repertoire = 7, Autres = 12, Annule = 2 };

    // afficheImage: the owner's picture, 1 to 3, or -1 for none.
    TFenChoixFormatFichier(QWidget* owner, const InterfaceMessages* messages,
                           std::function<void(int32_t)> afficheImage);

    void ImageQuorixMouseEnter();
    void ImageQuorixMouseLeave();
    void ImageQuorixClick();
    void ImageRepertoireMouseEnter();
    void ImageRepertoireMouseLeave();
    void ImageRepertoireClick();
    void ImageAutresMouseEnter();
    void ImageAutresMouseLeave();
    void ImageAutresClick();
    void ButtonCancelClick();

    static constexpr uint32_t kCreme = 0xFFFBF0;  // 0xRRGGBB
    static constexpr uint32_t kBleu = 0x0000FF;

    QWidget* PanelSelecQuorix = nullptr;
    QWidget* PanelRepertoire = nullptr;
    QWidget* PanelAutres = nullptr;
    QToolButton* ImageQuorix = nullptr;
    QToolButton* ImageRepertoire = nullptr;
    QToolButton* ImageAutres = nullptr;
    QLabel* LabelTitreQuorix = nullptr;
    QLabel* LabelTitreRepertoire = nullptr;
    QLabel* LabelTitreAutres = nullptr;
    QLabel* LabelTitreFormatEntree = nullptr;
    QLabel* LabelHint = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // The colour of a panel, 0xRRGGBB.
    static uint32_t CouleurPanneau(const QWidget* panneau);

    // Escape closes with the cancel result, as the close button does.
    void reject() override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    QString message(int32_t numero) const;
    static void colore(QWidget* panneau, uint32_t couleur);

    const InterfaceMessages* m_messages;
    std::function<void(int32_t)> m_afficheImage;
};
