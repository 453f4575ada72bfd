#include "ImageCommande.h"

#include "TQuorixDragObject.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>

ImageCommande::ImageCommande(QWidget* parent, const QString& nom, const QPixmap& image) : QLabel(parent)
{
    setObjectName(nom);
    setPixmap(image);
    setFixedSize(image.size());
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
    setToolTipDuration(4000);
}

void ImageCommande::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        if (MenuContextuel)
            MenuContextuel(e->globalPosition().toPoint());
        return;
    }
    if (e->button() == Qt::LeftButton) {
        m_appui = e->position().toPoint();
        m_appuye = true;
    }
}

void ImageCommande::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_appuye || !DemarreGlisser
        || (e->position().toPoint() - m_appui).manhattanLength() < QApplication::startDragDistance())
        return;
    m_appuye = false;
    if (auto objet = DemarreGlisser())
        LanceGlisser(this, std::move(objet));
}

void ImageCommande::mouseReleaseEvent(QMouseEvent* e)
{
    const bool clique = m_appuye && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_appuye = false;
    if (clique)
        emit clic();
}

bool ImageCommande::accepte(const QMimeData* donnees) const
{
    const auto objet = QuorixMimeData::ObjetDe(donnees);
    return objet && AccepteGlisser && AccepteGlisser(*objet);
}

void ImageCommande::dragEnterEvent(QDragEnterEvent* e)
{
    // What is not ours goes on to the window's text drop target.
    if (accepte(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void ImageCommande::dragMoveEvent(QDragMoveEvent* e)
{
    if (accepte(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void ImageCommande::dropEvent(QDropEvent* e)
{
    const auto objet = QuorixMimeData::ObjetDe(e->mimeData());
    if (!objet || !accepte(e->mimeData())) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    if (Depose)
        Depose(*objet);
}
