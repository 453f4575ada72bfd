#pragma once
// A file written piece by piece as UTF-8 through a small buffer, so that a report element of
// hundreds of thousands of lines never sits whole in memory. The first failure is kept and
// later writes do nothing; ferme() says whether everything reached the disk.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringEncoder>

class FluxUtf8 {
public:
    // Creates the file, or truncates it.
    explicit FluxUtf8(const QString& chemin);
    ~FluxUtf8();
    FluxUtf8(const FluxUtf8&) = delete;
    FluxUtf8& operator=(const FluxUtf8&) = delete;

    FluxUtf8& operator<<(QStringView texte);
    FluxUtf8& operator<<(QLatin1String texte);
    // Bytes that are already UTF-8.
    void ecritOctets(QByteArrayView octets);
    bool ok() const { return m_ok; }
    QString chemin() const { return m_fichier.fileName(); }
    // Why the file could not be created or written.
    QString raison() const { return m_raison; }
    // Writes what is left and closes; false when the file could not be created or written.
    bool ferme();

private:
    void vide();

    QFile m_fichier;
    QByteArray m_tampon;
    QStringEncoder m_encodeur{QStringEncoder::Utf8};
    bool m_ok;
    QString m_raison;
};
