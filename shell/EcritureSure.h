#pragma once
// Files the program rewrites in place (the configuration, the tools' parameter files) are
// written whole beside their name and then put in its place, so that a failure halfway leaves
// the old content as it was.

#include "TexteUtf8.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace quorix {

// False when the file cannot be written, a byte of it included; the old one is then untouched and
// `raison` says why.
bool EcritFichierSur(const QString& chemin, const QByteArray& octets, QString* raison = nullptr);
// The picture in that format (a QImageWriter format name; quality -1 is the format's default).
bool EcritImageSure(const QImage& image, const QString& chemin, const char* format, int qualite = -1);
// The lines as the stream writer lays them out (byte-order mark and CR LF unless told otherwise).
bool EcritLignesSures(const QString& chemin, const QStringList& lignes, OptionsEcriture options = OptionsEcriture{});
// A copy of the file, written as above; false when the source cannot be read or the copy
// written, `enCause` then naming the one of the two that failed.
bool CopieFichierSure(const QString& source, const QString& cible, QString* enCause = nullptr,
                      QString* raison = nullptr);

// A folder of many files written whole beside its name and put in its place at once, so that a
// failure or a kill at any point leaves the old folder as it was or the new one whole, never a
// mix: the files are written into chemin(), then metEnPlace() has every one of them reach the
// disk, keeps in the new folder what the old one held that the new one does not, and exchanges
// the two. Where the file system cannot exchange two folders (some FUSE and network ones), the old
// one first steps aside under a hidden name: a kill in the instant between the two renames leaves
// both whole, the old one under that name. What is left aside goes when the object does.
class DossierSur {
public:
    // `dossier` ends with "/"; a link to a folder is kept, the folder it names replaced.
    explicit DossierSur(const QString& dossier);
    ~DossierSur();
    DossierSur(const DossierSur&) = delete;
    DossierSur& operator=(const DossierSur&) = delete;

    // Makes the folder aside (and the parents the folder lacks). False when it cannot be made,
    // `enCause` and `raison` then saying where and why.
    bool ouvre(QString* enCause = nullptr, QString* raison = nullptr);
    // Where the new folder is written, ending with "/"; "" before ouvre.
    QString chemin() const { return m_aCote; }
    // The folder the new one takes the place of, ending with "/".
    QString destination() const { return m_dossier; }
    // False, the old folder untouched, when a file could not reach the disk or the folders could
    // not change places; `enCause` (a path under destination()) and `raison` then say why.
    bool metEnPlace(QString* enCause = nullptr, QString* raison = nullptr);

private:
    QString m_dossier, m_cible, m_aCote;
    QString m_ancien;  // where the old folder went, to be removed
};

// For the tests of a kill while a folder is put in place: called before each of its steps, with
// its name ("sync " and a path, "exchange", ...). Unset: nothing is called.
inline std::function<void(const QString& etape)> EtapeMiseEnPlace;

}  // namespace quorix
