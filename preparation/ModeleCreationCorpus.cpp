/*
 * Keeps the list of text files a corpus is made of and takes them from detection to the assembled
 * file. The files, ticks, failure reasons and copy names are parallel vectors sharing the row
 * index, so they must grow together. DetecteEncodages fills in the encodings, TranscodeFichiers
 * makes a UTF-8 copy of each ticked file in the temporary folder, and Enregistre joins the copies
 * of the rows still ticked. A failure stops only its own row: its reason is stored and shown in
 * the UTF-8 column while the loop goes on.
 */
#include "ModeleCreationCorpus.h"

#include "EcritureFichier.h"
#include "InterfaceMessages.h"
#include "OutilsExternes.h"

#include <QBrush>
#include <QByteArrayView>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <set>

namespace {

constexpr qint64 kBloc = 1 << 20;

// The length of the part of `octets` that ends on a whole UTF-8 sequence; the rest waits for
// the next block.
qsizetype finDeSequence(const QByteArray& octets)
{
    // Steps back over at most three continuation bytes to the lead byte. A block ending in E2 82,
    // the start of a three-byte character, is cut before E2. A complete last sequence is held back
    // too, and simply goes out with the next block. Ending in ASCII, or in bytes with no lead byte
    // in reach, the block is kept whole and left to the validity check.
    qsizetype k = octets.size();
    int suites = 0;
    while (k > 0 && suites < 3 && (uchar(octets[k - 1]) & 0xC0) == 0x80) {
        --k;
        ++suites;
    }
    return k > 0 && uchar(octets[k - 1]) >= 0xC0 ? k - 1 : octets.size();
}

}  // namespace

ModeleCreationCorpus::ModeleCreationCorpus(const QString& repUtils, const QStringList& encodages,
                                           const InterfaceMessages* messages, QObject* parent)
    : QAbstractTableModel(parent), m_repUtils(repUtils), m_encodages(encodages), m_messages(messages)
{
}

QString ModeleCreationCorpus::message(int32_t numero) const
{
    // Without a message table the texts are empty, and the model still works.
    return m_messages ? m_messages->RetourneMessage(numero) : QString();
}

int ModeleCreationCorpus::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fichiers.size());
}

int ModeleCreationCorpus::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NbColonnes;
}

QVariant ModeleCreationCorpus::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const size_t i = size_t(index.row());
    const Fic& f = *fichiers[i];
    const QString& raison = raisons[i];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColNom:
            return f.RetourneNomCourt();
        case ColTaille:
            return QString::number(f.RetourneTaille());
        case ColEncodage:
            return f.RetourneEncodage();
        case ColUtf8:
            // A failure takes the place of the state; otherwise the column says whether the row
            // has a UTF-8 copy.
            if (!raison.isEmpty())
                return raison;
            return f.RetourneFichierUtf8().isEmpty() ? kInconnu : QStringLiteral("UTF-8");
        default:
            return {};
        }
    case Qt::UserRole:
        // The tick is given under UserRole and not Qt::CheckStateRole, so a standard delegate
        // draws no box for it.
        return coches[i] != 0;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (index.column() == ColUtf8 && !raison.isEmpty())
            return QBrush(QColor(200, 0, 0));
        return {};
    case Qt::ToolTipRole:
        if (!raison.isEmpty())
            return f.RetourneChemin() + u'\n' + raison;
        return f.RetourneChemin();
    default:
        return {};
    }
}

QVariant ModeleCreationCorpus::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColNom:
        return message(1);
    case ColTaille:
        return message(69);
    case ColEncodage:
        return message(158);
    case ColUtf8:
        return message(352);
    default:
        return QString();
    }
}

// The four vectors grow by one entry each between the begin and end calls, so a view woken by
// endInsertRows finds the row complete. The file starts ticked, with its encoding unknown, which
// makes TranscodeFichiers detect it first.
void ModeleCreationCorpus::ajoute(const QString& chemin)
{
    const int rang = int(fichiers.size());
    beginInsertRows(QModelIndex(), rang, rang);
    auto f = std::make_unique<Fic>(chemin);
    f->FixeEncodage(kInconnu);
    fichiers.push_back(std::move(f));
    coches.push_back(1);
    raisons.emplace_back();
    nomsCopie.emplace_back();
    endInsertRows();
}

int32_t ModeleCreationCorpus::AjouteDossier(const QString& dossier)
{
    const QDir d(dossier);
    int32_t ajoutes = 0;
    // Takes the .txt files of the folder itself, not of its subfolders, in name order.
    for (const QString& nom : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        const QString chemin = d.filePath(nom);
        // Paths are compared as text, so adding the same folder again adds only its new files.
        const bool connu = std::any_of(fichiers.begin(), fichiers.end(),
                                       [&](const auto& f) { return f->RetourneChemin() == chemin; });
        if (!connu) {
            ajoute(chemin);
            ++ajoutes;
        }
    }
    return ajoutes;
}

// Unlike AjouteDossier, this does not look for the path in the list: one given twice makes two
// rows, and nommeCopies gives each its own copy name.
void ModeleCreationCorpus::AjouteFichier(const QString& chemin)
{
    ajoute(chemin);
}

void ModeleCreationCorpus::rafraichit(int32_t i)
{
    // The whole row is announced, as one change may touch the encoding, the state and the tooltip
    // together.
    emit dataChanged(index(i, 0), index(i, NbColonnes - 1));
}

void ModeleCreationCorpus::BasculeCoche(int32_t i)
{
    if (i < 0 || i >= NbFichiers())
        return;
    coches[size_t(i)] = coches[size_t(i)] ? 0 : 1;
    rafraichit(i);
}

void ModeleCreationCorpus::FixeEncodage(int32_t i, const QString& encodage)
{
    if (i < 0 || i >= NbFichiers())
        return;
    Fic& f = *fichiers[size_t(i)];
    // A copy made from another encoding is out of date, so it is forgotten along with the old
    // reason. Choosing the same encoding again keeps both.
    if (f.RetourneEncodage() != encodage) {
        f.FixeEncodage(encodage);
        f.FixeFichierUtf8(QString());
        raisons[size_t(i)].clear();
    }
    rafraichit(i);
}

// Forgets the copy as well, so pieces() leaves the row out. The tick is not touched and no signal
// is sent: both are up to the caller.
void ModeleCreationCorpus::echec(int32_t i, const QString& raison)
{
    raisons[size_t(i)] = raison;
    fichiers[size_t(i)]->FixeFichierUtf8(QString());
}

void ModeleCreationCorpus::raisonDetection(int32_t i)
{
    // The detector says only that it failed: say whether the file could be read at all.
    QFile f(fichiers[size_t(i)]->RetourneChemin());
    char octet;
    // read() gives a negative number on an error but 0 at the end of the file, so an empty file
    // gets the detection message, not the reading one.
    if (!f.open(QIODevice::ReadOnly) || f.read(&octet, 1) < 0)
        echec(i, message(566) + u' ' + f.errorString());
    else
        echec(i, message(296));
}

void ModeleCreationCorpus::DetecteEncodages(const Avancement& avance)
{
    const int32_t total = int32_t(std::count(coches.begin(), coches.end(), 1));
    int32_t fait = 0;
    for (int32_t i = 0; i < NbFichiers(); ++i) {
        if (!coches[size_t(i)])
            continue;
        const QString encodage = quorix::RetourneEncodageDetecte(m_repUtils, fichiers[size_t(i)]->RetourneChemin());
        FixeEncodage(i, encodage);
        // FixeEncodage clears the reason only when the encoding changes; a file detected as before
        // would otherwise keep an old failure.
        raisons[size_t(i)].clear();
        if (encodage.isEmpty())
            raisonDetection(i);
        else if (encodage != QLatin1String("UTF-8") && quorix::IndexEncodage(m_encodages, encodage) < 0)
            echec(i, message(567));
        rafraichit(i);
        if (avance)
            avance(++fait, total);
    }
}

// Names all the ticked files afresh, in row order, and empties the names of the others.
void ModeleCreationCorpus::nommeCopies()
{
    // Two files may share a short name (my file.txt and my_file.txt): each copy gets its own
    // name, and so its own key value.
    std::set<QString> pris;
    for (size_t i = 0; i < fichiers.size(); ++i) {
        nomsCopie[i].clear();
        if (!coches[i])
            continue;
        const QString base = quorix::ValeurClef(fichiers[i]->RetourneNomCourt());
        QString nom = base;
        // The suffix starts at 2 and grows until the name is free. Two files of base "a" become
        // "a" and "a_2"; a later one whose own base is "a_2" becomes "a_2_2".
        for (int n = 2; pris.count(nom); ++n)
            nom = base + u'_' + QString::number(n);
        pris.insert(nom);
        nomsCopie[i] = nom;
    }
}

// Returns the path of the copy, or "Error" once the reason is stored. It does not record the copy
// in the row; TranscodeFichiers does.
QString ModeleCreationCorpus::TranscodeFichier(int32_t i)
{
    const Fic& f = *fichiers[size_t(i)];
    if (nomsCopie[size_t(i)].isEmpty())
        nommeCopies();
    const QString cible = RepTempT() + QStringLiteral("$$$") + nomsCopie[size_t(i)] + QStringLiteral(".txt");
    if (!quorix::LanceRecodeur(m_repUtils, f.RetourneChemin(), f.RetourneEncodage())) {
        // Message 336 needs both signs, a recoder that can be run and the error file present;
        // every other case gets 569.
        const bool lance = QFileInfo(m_repUtils + QStringLiteral("recodeur")).isExecutable();
        const bool refus = QFileInfo::exists(m_repUtils + QStringLiteral("erreur-recodeur-utf8.txt"));
        echec(i, lance && refus ? message(336) : message(569));
        return QStringLiteral("Error");
    }
    // QFile::rename does not overwrite an existing file, so an older copy has to go first. The
    // recoded text is picked up under one fixed name, in.txt, so it must be moved away before the
    // next file is recoded.
    QFile::remove(cible);
    if (!QFile::rename(m_repUtils + QStringLiteral("in.txt"), cible)) {
        echec(i, message(570) + u' ' + cible);
        return QStringLiteral("Error");
    }
    return cible;
}

bool ModeleCreationCorpus::copieUtf8(int32_t i, const QString& cible)
{
    QFile source(fichiers[size_t(i)]->RetourneChemin());
    if (!source.open(QIODevice::ReadOnly)) {
        echec(i, message(566) + u' ' + source.errorString());
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a copy that
    // fails halfway leaves no partial text there.
    QSaveFile copie(cible);
    if (!copie.open(QIODevice::WriteOnly)) {
        echec(i, message(570) + u' ' + cible);
        return false;
    }
    // Checked on the way: bytes that are not UTF-8 would reach the corpus undecoded.
    QByteArray reste;
    for (;;) {
        QByteArray bloc = source.read(kBloc);
        // An empty block means either the end of the file or a failed read; the error state tells
        // them apart.
        if (bloc.isEmpty() && source.error() != QFileDevice::NoError) {
            echec(i, message(566) + u' ' + source.errorString());
            break;
        }
        const bool fin = bloc.isEmpty();
        bloc.prepend(reste);
        // At the end nothing more can complete the bytes held back, so they are checked as they
        // are: a file cut off after E2 82 fails here with message 568.
        const qsizetype entier = fin ? bloc.size() : finDeSequence(bloc);
        if (!QByteArrayView(bloc).first(entier).isValidUtf8()) {
            echec(i, message(568));
            break;
        }
        if (copie.write(bloc.constData(), entier) != entier) {
            echec(i, message(570) + u' ' + cible);
            break;
        }
        if (fin) {
            // Reached after the last bytes are written. The copy counts only if this succeeds;
            // otherwise it is given up like the other failures.
            if (quorix::ValideSauvegarde(copie))
                return true;
            echec(i, message(570) + u' ' + cible);
            break;
        }
        // The cut sequence goes in front of the next block, so no character is checked or written
        // in two halves.
        reste = bloc.mid(entier);
    }
    // Every failure inside the loop comes here with its reason already stored.
    copie.cancelWriting();
    return false;
}

// Starts from nothing: the temporary folder is emptied, and the copies of all rows, unticked ones
// included, are forgotten since their files are gone. The names are set before the loop, which
// builds the target paths from them.
void ModeleCreationCorpus::TranscodeFichiers(const Avancement& avance)
{
    QDir tempT(RepTempT());
    if (tempT.exists())
        tempT.removeRecursively();
    // A folder that cannot be made does not end the pass: files of unknown encoding are still
    // detected, and the others get the reason in their row.
    const bool dossierPret = QDir().mkpath(RepTempT());
    nommeCopies();
    for (auto& f : fichiers)
        f->FixeFichierUtf8(QString());

    // Counted before the loop, which unticks the rows that fail; counted later, the total would
    // shrink while the progress grows.
    const int32_t total = int32_t(std::count(coches.begin(), coches.end(), 1));
    int32_t fait = 0;
    for (int32_t i = 0; i < NbFichiers(); ++i) {
        if (!coches[size_t(i)])
            continue;
        Fic& f = *fichiers[size_t(i)];
        raisons[size_t(i)].clear();
        const QString encodage = f.RetourneEncodage();
        const QString cible = RepTempT() + QStringLiteral("$$$") + nomsCopie[size_t(i)] + QStringLiteral(".txt");
        // kInconnu means that no detection was tried, an empty encoding that one was tried and
        // failed. The two are kept apart because only the first is detected here.
        if (encodage == kInconnu) {
            // Never detected: detected now, and left for the user to check before the next pass.
            f.FixeEncodage(quorix::RetourneEncodageDetecte(m_repUtils, f.RetourneChemin()));
            if (f.RetourneEncodage().isEmpty())
                raisonDetection(i);
            else
                echec(i, message(574));
        } else if (!dossierPret) {
            echec(i, message(570) + u' ' + RepTempT());
        } else if (encodage.isEmpty()) {
            raisonDetection(i);
        } else if (encodage == QLatin1String("UTF-8")) {
            if (copieUtf8(i, cible))
                f.FixeFichierUtf8(cible);
        } else if (quorix::IndexEncodage(m_encodages, encodage) < 0) {
            echec(i, message(567));
        } else if (TranscodeFichier(i) != QLatin1String("Error")) {
            f.FixeFichierUtf8(cible);
        }
        // Every row that ends without a copy is unticked, the newly detected ones too, so the user
        // has to tick them again for the next pass.
        if (f.RetourneFichierUtf8().isEmpty())
            coches[size_t(i)] = 0;
        rafraichit(i);
        if (avance)
            avance(++fait, total);
    }
}

std::vector<PieceCorpus> ModeleCreationCorpus::Pieces() const
{
    std::vector<int32_t> rangs;
    return pieces(rangs);
}

// Lists the ticked rows that have a copy; rangs[k] is the row of piece k. If rows 0 and 2 of three
// are ready, rangs is 0, 2 and piece 1 is row 2.
std::vector<PieceCorpus> ModeleCreationCorpus::pieces(std::vector<int32_t>& rangs) const
{
    std::vector<PieceCorpus> liste;
    rangs.clear();
    for (int32_t i = 0; i < NbFichiers(); ++i) {
        if (coches[size_t(i)] && !fichiers[size_t(i)]->RetourneFichierUtf8().isEmpty()) {
            liste.push_back({fichiers[size_t(i)]->RetourneFichierUtf8(), nomsCopie[size_t(i)]});
            rangs.push_back(i);
        }
    }
    return liste;
}

// Enregistre passes over ticked rows without a copy and says nothing; this gives them a reason and
// returns their number. Their ticks stay.
int32_t ModeleCreationCorpus::MarqueCochesSansCopie()
{
    int32_t n = 0;
    for (int32_t i = 0; i < NbFichiers(); ++i) {
        if (coches[size_t(i)] && fichiers[size_t(i)]->RetourneFichierUtf8().isEmpty()) {
            echec(i, message(571));
            rafraichit(i);
            ++n;
        }
    }
    return n;
}

ResultatAssemblage ModeleCreationCorpus::Enregistre(const QString& chemin, const ParametresAssemblage& parametres,
                                                    const Avancement& avance)
{
    std::vector<int32_t> rangs;
    const std::vector<PieceCorpus> liste = pieces(rangs);
    // With no piece ready, an empty result is returned and the assembly is not started.
    if (liste.empty())
        return {};
    ResultatAssemblage resultat = quorix::AssembleCorpus(chemin, liste, parametres, avance);
    // The assembly numbers the pieces, the caller knows the rows: each number is replaced in
    // place, through the reference, once its row has been marked and unticked.
    for (size_t& k : resultat.illisibles) {
        const int32_t i = rangs[k];
        echec(i, message(566) + u' ' + liste[k].chemin);
        coches[size_t(i)] = 0;
        rafraichit(i);
        k = size_t(i);
    }
    // Empty files are only renumbered: they keep their tick and their copy, and get no reason.
    for (size_t& k : resultat.vides)
        k = size_t(rangs[k]);
    return resultat;
}
