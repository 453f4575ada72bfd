#pragma once
// A text widget is handed a long text a page at a time: laying out a whole section, part or
// corpus at once freezes the program for minutes, a page takes a few tens of milliseconds. The
// bar of previous and next page buttons and "page / pages" stays hidden while the text fits one
// page, so a text that fits looks as it always did.

#include <QString>
#include <QStringView>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QAbstractScrollArea;
class QLabel;
class QPushButton;

// About what a text widget lays out in a few tens of milliseconds.
constexpr qsizetype kCaracteresPage = 60'000;

// The offsets at which the pages of a plain text start (the first is 0; an empty text has one
// page). A page holds at most `taille` characters: it ends after the last line feed of its second
// half, else after the last blank there, else at `taille`, never between the halves of a
// surrogate pair.
std::vector<qsizetype> DebutsPages(QStringView texte, qsizetype taille = kCaracteresPage);

class TexteEnPages : public QWidget {
    Q_OBJECT
public:
    // `affiche` puts one page into `vue` (setHtml, setPlainText...). Alt+Page Up and Alt+Page Down
    // turn the pages from the view as from the bar; Space and Enter run the focused button.
    TexteEnPages(QWidget* parent, QAbstractScrollArea* vue, std::function<void(const QString&)> affiche);

    // `nb` pages (at least one), page k made by `page` when it is shown; shows page `premiere`, or
    // the first when there is no such page.
    void FixePages(int32_t nb, std::function<QString(int32_t)> page, int32_t premiere = 0);
    // A plain text cut by DebutsPages.
    void FixeTexte(QString texte, qsizetype taillePage = kCaracteresPage);
    // Out-of-range pages are ignored. Back from the next page, the view shows the end of the page.
    void AffichePage(int32_t k);
    void PagePrecedente() { AffichePage(m_page - 1); }
    void PageSuivante() { AffichePage(m_page + 1); }

    int32_t NbPages() const { return m_nb; }
    int32_t PageCourante() const { return m_page; }
    // The text of the page shown.
    const QString& Page() const { return m_texte; }

    QPushButton* BtnPagePrec = nullptr;
    QLabel* LbPage = nullptr;
    QPushButton* BtnPageSuiv = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void majBoutons();

    QAbstractScrollArea* m_vue;
    std::function<void(const QString&)> m_affiche;
    std::function<QString(int32_t)> m_source;
    int32_t m_nb = 1;
    int32_t m_page = 0;
    QString m_texte;
    // FixeTexte's whole text and its page starts.
    QString m_tout;
    std::vector<qsizetype> m_debuts;
};
