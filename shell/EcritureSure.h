#pragma once
// Files the program rewrites in place (the configuration, the tools' parameter files) are
// written whole beside their name and then put in its place, so that a failure halfway leaves
// the old content as it was.

#include "TexteUtf8.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace quorix {

// False when the file cannot be written, a byte of it included; the old one is then untouched and
// `raison` says why.
bool EcritFichierSur(const QString& chemin, const QByteArray& octets, QString* raison = nullptr);
// The picture in that format (a QImageWriter format name; quality -1 is the format's default).
bool EcritImageSure(const QImage& image, const QString& chemin, const char* format, int qualite = -1);
// The lines as the stream writer lays them out (byte-order mark and CR LF unless told otherwise).
bool EcritLignesSures(const QString& chemin, const QStringList& lignes, OptionsEcriture options = OptionsEcriture{});

}  // namespace quorix
