#pragma once
// Drag objects carried between the system's own windows: a QMimeData that holds one of
// them. Every drop target also has a plain method taking the drag object, so that code can
// "drop" without a mouse.

#include <QCursor>
#include <QMimeData>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Partition;
class QWidget;
class Tgen;
class baseQuorix14;

class TQuorixDragObject {
public:
    enum : int32_t { GenreBase = 0, GenreTgen = 1, GenrePartie = 3 };

    explicit TQuorixDragObject(QObject* source) : Source(source) {}
    virtual ~TQuorixDragObject() = default;
    TQuorixDragObject(const TQuorixDragObject&) = delete;
    TQuorixDragObject& operator=(const TQuorixDragObject&) = delete;

    // The carried datum: 0 for the base object, the part number for a part.
    virtual intptr_t RetourneContenu() { return 0; }
    // Whether the drag cursor shows even where the drop is refused.
    virtual bool CurseurToujoursGlisser() const { return false; }

    QPointer<QObject> Source;  // the control that started the drag (not owned)
    int32_t Genre = GenreBase;
};

class TPartDragObject : public TQuorixDragObject {
public:
    TPartDragObject(QObject* source, int32_t numPartie) : TQuorixDragObject(source), NumPartie(numPartie)
    {
        Genre = GenrePartie;
    }
    // The drag of a partition window's parts grid carries its partition (not owned).
    TPartDragObject(QObject* source, Partition* partition)
        : TQuorixDragObject(source), PartitionPortee(partition)
    {
        Genre = GenrePartie;
    }
    intptr_t RetourneContenu() override
    {
        return PartitionPortee ? reinterpret_cast<intptr_t>(PartitionPortee) : NumPartie;
    }

    int32_t NumPartie = 0;
    Partition* PartitionPortee = nullptr;
};

class TTgenDragObject : public TQuorixDragObject {
public:
    // The entries array has `nb` elements for the creator to fill.
    TTgenDragObject(QObject* source, int32_t nb, int32_t couleur, const QString& nom);
    ~TTgenDragObject() override;

    // The group's address once RetourneGroupe has built it; 0 before.
    intptr_t RetourneContenu() override;
    // Built on the first call, on the base the receiver works on, with the default label and
    // colour; the same group afterwards. The caller that keeps it shares it with the drag object.
    std::shared_ptr<Tgen> RetourneGroupe(baseQuorix14* base);
    bool CurseurToujoursGlisser() const override { return true; }

    // White means the group has no colour of its own.
    bool ACouleur() const { return (Couleur & 0xFFFFFF) != 0xFFFFFF; }

    int32_t Nb = 0;
    int32_t Couleur = 0xFFFFFF;
    std::vector<int32_t> Entites;
    QString Nom;

private:
    std::shared_ptr<Tgen> m_groupe;
};

// The drag machinery's carrier of a drag object.
class QuorixMimeData : public QMimeData {
    Q_OBJECT
public:
    static inline const QString Format = QStringLiteral("application/x-quorix-drag");

    explicit QuorixMimeData(std::shared_ptr<TQuorixDragObject> objet);
    std::shared_ptr<TQuorixDragObject> Objet() const { return m_objet; }

    // The drag object a drag or drop event carries, or null when it comes from elsewhere.
    static std::shared_ptr<TQuorixDragObject> ObjetDe(const QMimeData* donnees);
    template <typename T>
    static std::shared_ptr<T> ObjetDe(const QMimeData* donnees)
    {
        return std::dynamic_pointer_cast<T>(ObjetDe(donnees));
    }

private:
    std::shared_ptr<TQuorixDragObject> m_objet;
};

// Starts a drag of the object from the widget and returns the action the drop took.
Qt::DropAction LanceGlisser(QWidget* source, std::shared_ptr<TQuorixDragObject> objet);
