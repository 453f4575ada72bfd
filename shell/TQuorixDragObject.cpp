/*
 * Carries an object of the program through Qt's drag and drop without turning it into bytes:
 * LanceGlisser wraps it in a QuorixMimeData, and a receiver in the same process gets the shared
 * pointer back through ObjetDe. A form group travels as an array of entries, and its Tgen is made
 * only once a receiver supplies a base.
 */
#include "TQuorixDragObject.h"

#include "Tgen.h"

#include <QDrag>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

// A negative count becomes 0 in both places, so Nb matches the size of Entites when RetourneGroupe
// passes them on together.
TTgenDragObject::TTgenDragObject(QObject* source, int32_t nb, int32_t couleur, const QString& nom)
    : TQuorixDragObject(source), Nb(std::max(nb, 0)), Couleur(couleur), Entites(size_t(std::max(nb, 0)), 0), Nom(nom)
{
    Genre = GenreTgen;
}

TTgenDragObject::~TTgenDragObject() = default;

std::shared_ptr<Tgen> TTgenDragObject::RetourneGroupe(baseQuorix14* base)
{
    // Only the first call's base counts: a later call with another base still gets the first
    // group.
    if (!m_groupe)
        m_groupe = std::make_shared<Tgen>(base, Entites.data(), Nb, QString(), -1);
    return m_groupe;
}

intptr_t TTgenDragObject::RetourneContenu()
{
    return reinterpret_cast<intptr_t>(m_groupe.get());
}

QuorixMimeData::QuorixMimeData(std::shared_ptr<TQuorixDragObject> objet) : m_objet(std::move(objet))
{
    // A format of our own, so that other programs see nothing they could take.
    setData(Format, QByteArray());
}

std::shared_ptr<TQuorixDragObject> QuorixMimeData::ObjetDe(const QMimeData* donnees)
{
    // A null pointer or another class of mime data both give null here.
    const auto* q = qobject_cast<const QuorixMimeData*>(donnees);
    return q ? q->Objet() : nullptr;
}

namespace {

QPixmap curseurGlisser()
{
    // A small arrow with a sheet under it, drawn once.
    static const QPixmap image = [] {
        QPixmap p(24, 24);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setPen(Qt::black);
        g.setBrush(Qt::white);
        const QPoint fleche[] = {{0, 0}, {0, 14}, {4, 10}, {7, 16}, {9, 15}, {6, 9}, {11, 9}};
        g.drawPolygon(fleche, 7);
        g.drawRect(10, 14, 11, 8);
        return p;
    }();
    return image;
}

}  // namespace

Qt::DropAction LanceGlisser(QWidget* source, std::shared_ptr<TQuorixDragObject> objet)
{
    if (!source || !objet)
        return Qt::IgnoreAction;
    // Read before the move below, which leaves objet null.
    const bool toujours = objet->CurseurToujoursGlisser();
    auto* drag = new QDrag(source);
    drag->setMimeData(new QuorixMimeData(std::move(objet)));
    if (toujours) {
        for (Qt::DropAction a : {Qt::IgnoreAction, Qt::CopyAction, Qt::MoveAction})
            drag->setDragCursor(curseurGlisser(), a);
    }
    // Blocks until the drop or its cancelling.
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}
