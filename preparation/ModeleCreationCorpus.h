#pragma once
// The files of the corpus creation window and what is done to them: the list of records with
// their ticks, the detection of their encodings, their UTF-8 copies in the tools folder's
// TempT/ and the corpus assembled from those copies. Every file that cannot take part keeps
// the reason in its row. The window only shows this model and forwards its commands.

#include "AssemblageCorpus.h"
#include "Fic.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class InterfaceMessages;

class ModeleCreationCorpus : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonne { ColCoche, ColNom, ColTaille, ColEncodage, ColUtf8, NbColonnes };
    // done, total: after each file of a pass.
    using Avancement = std::function<void(int32_t, int32_t)>;

    // repUtils ends with "/"; encodages: the lines of the encodings list.
    ModeleCreationCorpus(const QString& repUtils, const QStringList& encodages, const InterfaceMessages* messages,
                         QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The "*.txt" files of the folder (not of its sub-folders) that no record has yet, ticked,
    // in name order; the number added.
    int32_t AjouteDossier(const QString& dossier);
    // One file, ticked, even when a record has it already.
    void AjouteFichier(const QString& chemin);
    void BasculeCoche(int32_t i);
    // A new encoding makes the record's copy stale.
    void FixeEncodage(int32_t i, const QString& encodage);

    // The detector's answer for every ticked record.
    void DetecteEncodages(const Avancement& avance = {});
    // Rebuilds TempT/ and makes the UTF-8 copy of every ticked record; a record that gets none
    // is unticked with its reason. A record never detected is only detected in this pass.
    void TranscodeFichiers(const Avancement& avance = {});
    // The transcoder's copy of record i at its name in TempT/, or "Error" (the reason is kept).
    QString TranscodeFichier(int32_t i);

    // The ticked records that have a copy, in list order.
    std::vector<PieceCorpus> Pieces() const;
    // Ticked records without a copy (ticked again after a failure, or changed since the last
    // pass) get their reason, keeping their tick; how many.
    int32_t MarqueCochesSansCopie();
    // Writes the corpus when there is a piece; the records whose copy could not be read get
    // their reason, and the result names them, and the empty ones, by their rank in the list.
    ResultatAssemblage Enregistre(const QString& chemin, const ParametresAssemblage& parametres,
                                  const Avancement& avance = {});

    QString RepTempT() const { return m_repUtils + QStringLiteral("TempT/"); }
    int32_t NbFichiers() const { return int32_t(fichiers.size()); }
    const Fic& Fichier(int32_t i) const { return *fichiers[size_t(i)]; }
    bool Coche(int32_t i) const { return coches[size_t(i)] != 0; }
    // Why record i has no copy; "" when nothing went wrong.
    QString Raison(int32_t i) const { return raisons[size_t(i)]; }
    // The name of record i's copy in TempT/ in the last pass; "" before.
    QString NomCopie(int32_t i) const { return nomsCopie[size_t(i)]; }

    static inline const QString kInconnu = QStringLiteral("...");

private:
    QString message(int32_t numero) const;
    void ajoute(const QString& chemin);
    void rafraichit(int32_t i);
    void nommeCopies();
    bool copieUtf8(int32_t i, const QString& cible);
    void raisonDetection(int32_t i);
    std::vector<PieceCorpus> pieces(std::vector<int32_t>& rangs) const;
    void echec(int32_t i, const QString& raison);

    QString m_repUtils;
    QStringList m_encodages;
    const InterfaceMessages* m_messages;
    std::vector<std::unique_ptr<Fic>> fichiers;
    std::vector<int32_t> coches;  // 1: ticked
    std::vector<QString> raisons;
    std::vector<QString> nomsCopie;
};
