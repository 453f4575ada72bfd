#pragma once
// One text file taking part in a corpus built from a folder of texts: its short name, path,
// size and kind, and the encoding and UTF-8 copy that the corpus creation fills in later.

#include <QString>

#include <cstdint>

class Fic {
public:
    explicit Fic(const QString& chemin);

    QString RetourneNomCourt() const { return m_nomCourt; }
    QString RetourneChemin() const { return m_chemin; }
    int64_t RetourneTaille() const { return m_taille; }  // -1 when the file cannot be opened
    int32_t RetourneType() const { return m_type; }      // 1 ".txt", 2 ".doc", 0 other

    void FixeEncodage(const QString& encodage) { m_encodage = encodage; }
    QString RetourneEncodage() const { return m_encodage; }
    void FixeFichierUtf8(const QString& chemin) { m_fichierUtf8 = chemin; }
    QString RetourneFichierUtf8() const { return m_fichierUtf8; }

private:
    QString m_nomCourt;
    QString m_chemin;
    QString m_encodage;
    QString m_fichierUtf8;
    int64_t m_taille = -1;
    int32_t m_type = 0;
};
