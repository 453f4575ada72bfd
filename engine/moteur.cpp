/*
 * Runs a correspondence analysis on a table of counts, from the text input to a listing and three
 * result files. Control goes from execute to selec, which sorts the kept columns and rows into
 * work file 10, then to coran, which divides one float pool among the later steps and calls
 * calcor. There poids copies the rows with their totals to file 14, diagdi or iterat finds the
 * factors, and projec writes the row coordinates to file 11 for tables and plans. The steps share
 * the work files, the record rec_ and the pool regions, and overwrite them in turn, so their order
 * is fixed. Failures travel as exceptions to execute, which turns them into a message and an exit
 * code.
 */
#include "moteur.h"

#include "hplan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <utility>

namespace facalc {

namespace {

const char* const kCadon = "cadon.txt";
// The listing is written straight under its final name, unlike the three results, so that after a
// failed run it is still there and can give the reason.
const char* const kCorsor = "corsor.txt";
const char* const kCoorCo = "coor_co.txt";
const char* const kCoorLi = "coor_li.txt";
const char* const kVp15 = "vp15.txt";
// Written under these names and renamed once the run has succeeded.
const char* const kCoorCoTmp = "coor_co.txt.tmp";
const char* const kVp15Tmp = "vp15.txt.tmp";
const char* const kCoorLiTmp = "coor_li.txt.tmp";


// The layouts use Fortran format notation: a slash ends a line, 5X skips five columns, I8 is an
// integer on eight columns and F12.8 a real on twelve with eight decimals. Text travels as A4
// words, which is why titles and names are cut into pieces of four characters before printing.
const Format kSelecDebut("(/,52X,' step   ** selec **',/,' ',130('-'))");
const Format kTitre("(' ',/,/,5X,' title=',20A4,/)");
const Format kComptes("(' ',/,/,5X,' iexa=',I8,5X,'nqexa=',I4,5X,'nvidi=',I4,5X,'lfmt =',I4,5X,'modig=',I4,/)");
const Format kParametres("(' ','parameters for coran   ',/,' ',26('-'),/,' ',10X,'nfac =',I4,5X,'listr=',I4,5X,"
                 "'ngraf=',I4,5X,'npage=',I4,5X,'nlign=',I4,5X,'jbase=',I4,5X,'niter=',I4)");
const Format kNomsTitre("(' ','names of columns    ',/)");
const Format kNoms("(20(2X,A4))");
const Format kFormatTitre("(' ','format ',/)");
const Format kVersion("(' ','*** Version mod_cah 17-02-2014     ',/)");
const Format kFormatTexte("(' ',20A4)");
const Format kSelecFin("(' ',/,' ',130('-'),/,' ',48X,'end of reading and selection   ',/,' ',130('-'))");
const Format kResume("(' ','summary of selection ')");
const Format kType("(' ',5X,'type',I3,5X,'number of variables',I6)");
const Format kIndicateur("(' ','indicator vector of   ',I6,'   elements',' in groups of 10 ',/)");
// Eight blocks of ten digits, with a space on both sides of a block: a line shows 80 types on 96
// columns.
const Format kChiffres("(8(1X,10I1,1X))");

const Format kCoranDebut("(/,52X,'step    ** coran **',/,' ',130('-'))");
const Format kEntree("(' ',' input file = ',I5,'  (',A4,')',5X,20A4)");
const Format kSortie("(' ','output file         =',I4,'  (',A4,')')");
const Format kRelecture("(' ','re-reading  parameters on the files       ',/,' ',10X,'icard=',I4,5X,'itot =',I4,5X,"
                "'nact =',I4,5X,'nvar =',I4,5X,'nvidi=',I4)");
const Format kMemoire("(' ','memory usage           ',10X,' you have',1X,'reserved',I10,10X,'   you need        ',I6,/)");
const Format kCoranFin("(' ',/,' ',130('-'),/,' ',48X,'end of step      ** coran   **',/,' ',130('-'))");
const Format kSaut("(/)");
const Format kErreurDiag("(' ',/,' ',10X,'erreur fatale  dans la diagonalisation',/,' ',10X,'kode =',I4,/,' ',132('-'),/,/)");
const Format kErreurVprop("('0*** error  ***  (vprop-900)',I12,' (1)',/,' Computation of eigenvalue number (1) needs more "
                  "than       ',/,' 60 iterations. diagonalization is stopped.                 ',/)");
const Format kTrace("(' ',10X,'trace =',F12.8,/)");
const Format kPasse("(/,/,' ',10X,'read      ',I3,/,' ',132('-'),/,/,' ',10X,'summary of primary eigenvalues          "
            "       ',/)");
const Format kDixReels("(' ',10F12.8)");
const Format kNonConvergence("(/,' ',10X,'*** no convergence after',I6,' passes: the last factors are approximate',/)");
const Format kCosinus("(/,/,' ',10X,'cosines of eigenvectors                 ',/)");

const Format kValeursTitre("(/,/,' ',10X,'eigenvalues                ',/,' ',130('-'),/,/)");
const Format kSomme("(' ','sum of the eigenvalues   ',16X,F15.8,/,/)");
const Format kHistoTitre("(' ','histogram of the first eigenvalues       ',/,/,' ',5X,'eigenvalue   ',2('   percentage'),/,"
                 "' ',37X,'cum.  ',/)");
// The bar is 80A1, one item per star, so valpro appends up to 80 one-character values after the
// four numbers.
const Format kHisto("(' ',1X,I3,F15.8,2(4X,F6.2,4X),2X,80A1)");
const Format kAbrege("(/,/,/,' ','abbreviated summary of eigenvalues from',I4,' to',I4,/)");
const Format kI3("(I3)");
const Format kVp15Ligne("(I4,F16.8,F6.2)");
const Format k2I5("(2I5)");
// Read by column: a light part's coordinate or distance that outgrows its nine columns keeps
// them, with fewer decimals.
const Format kCoordLigne("(I5,1X,3A4,2F9.5,4X,30F9.5)", Debordement::Ajuste);
const Format kTitreCol("(/,10X,'coordinates   and   contributions       ','of the columns',/,' ',132('-'),/,/)");
const Format kTitreLig("(/,10X,'coordinates   and   contributions       ','of the rows',/,' ',132('-'),/,/)");
const Format kEntete1("(' ','names',8X,'masses dist.  *',12X,'coordinates ',12X,' *',4X,'absolute ','contributions',4X,' *',"
              "3X,' squared  ','correlations ',4X,' *',/,' ',130('*'))");
const Format kEntete2("(' ',26X,' *',6(3X,A2,1X),' *',6(2X,A2,1X),' *',6(2X,A2,1X),' *',/,' ',130('*'))");
const Format kSupplementaires("(' ','supplementary elements  ',/)");
// Takes 23 items: three words of name, mass, distance, then six coordinates, six contributions and
// six correlations. The caller supplies all of them even when there are fewer than six factors, or
// the groups would slide into one another.
const Format kTable("(' ',3A4,1X,F5.3,1X,F6.2,1X,' *',6F6.2,' *',6F5.1,' *',6F5.2,' *')");


// Copied as text into the second line of both coordinate files to tell a reader how to parse them.
// It must agree with kCoordLigne: there 5 + 1 + 12 = 18 columns precede the first real, here 6 + 8
// + 4 = 18, the flag and the third word being skipped. A change to one needs the same change to
// the other.
const char* const kLitteralCoord = "(6x, 2a4,4x, 2f9.5, 4x, 30f9.5)";

// Mass-weighted modified Gram-Schmidt of the k vectors of v (n by k, by columns); a vector
// that the earlier ones leave without norm of its own becomes 0. Sums in double.
template <typename Reel>
void orthogonalise(Reel* v, const float* m, int n, int k)
{
    // Vectors lie one after another, so vector h starts at h * n; the cast keeps the product out
    // of int range trouble on large tables.
    const auto col = [&](int h) { return v + static_cast<size_t>(h) * n; };
    const auto produit = [&](const Reel* x, const Reel* y) {
        double s = 0.0;
        for (int j = 0; j < n; ++j) {
            s += static_cast<double>(x[j]) * y[j] * m[j];
        }
        return s;
    };
    // Squared norms before any projection, never below 1e-10. They make the test further down
    // relative: a vector counts as dependent when what remains of it is at most 1e-10 of what it
    // started with, whatever the scale of the data.
    std::vector<double> b(static_cast<size_t>(k));
    for (int h = 0; h < k; ++h) {
        const double s = produit(col(h), col(h));
        b[static_cast<size_t>(h)] = s > 1e-10 ? s : 1e-10;
    }
    // The floor in b matters here: a null first vector is multiplied by 1e5 and stays null, where
    // a division by its true norm would give NaN.
    const double e1 = 1.0 / std::sqrt(b[0]);
    for (int j = 0; j < n; ++j) {
        col(0)[j] = static_cast<Reel>(col(0)[j] * e1);
    }
    // As soon as vector h is final, its part is taken out of all the later ones, so the next
    // projections work on vectors already reduced. This loses less to rounding than projecting the
    // original vectors. By the time vector h + 1 is normalised, vectors 0 to h have all been
    // removed from it.
    for (int h = 0; h + 1 < k; ++h) {
        for (int l = h + 1; l < k; ++l) {
            const double p = produit(col(l), col(h));
            for (int j = 0; j < n; ++j) {
                col(l)[j] = static_cast<Reel>(col(l)[j] - p * col(h)[j]);
            }
        }
        const double s = produit(col(h + 1), col(h + 1));
        // For example, a starting squared norm of 4 reduced to 1e-12 gives a ratio of 2.5e-13, and
        // the vector becomes 0; scaling it up to norm 1 would turn rounding noise into a
        // direction.
        if (s / b[static_cast<size_t>(h) + 1] - 1e-10 > 0.0) {
            const double e = 1.0 / std::sqrt(s);
            for (int j = 0; j < n; ++j) {
                col(h + 1)[j] = static_cast<Reel>(col(h + 1)[j] * e);
            }
        } else {
            std::fill(col(h + 1), col(h + 1) + n, Reel(0));
        }
    }
}

}  // namespace

// The results pointer is borrowed, not owned, and may be null: tables tests it before storing
// anything, and it has to stay valid until execute returns.
Moteur::Moteur(std::string dossier, Resultats* resultats)
    : dossier_(std::move(dossier)), resultats_(resultats)
{
}

Moteur::~Moteur() = default;

std::string Moteur::dossierAbsolu() const
{
    // The error_code form keeps a failure to resolve the path from throwing here, where it would
    // replace the message being built.
    std::error_code e;
    std::filesystem::path p = std::filesystem::absolute(dossier_.empty() ? "." : dossier_, e).lexically_normal();
    // The root directory is its own parent, so "/" stays "/" and the result is not emptied.
    if (!p.has_filename() && p.has_parent_path()) {
        p = p.parent_path();  // "/a/b/" from "/a/b/."
    }
    return p.string();
}

// Joins without doubling the slash: "out" and "out/" both give "out/cadon.txt". An empty folder
// gives the bare name, which the system resolves in the current directory.
std::string Moteur::chemin(const char* nom) const
{
    if (dossier_.empty()) {
        return nom;
    }
    return dossier_ + (dossier_.back() == '/' ? "" : "/") + nom;
}

int Moteur::execute()
{
    // Results of an earlier run go first, so that whatever happens next they cannot be taken for
    // those of this run.
    std::remove(chemin(kCoorCo).c_str());
    std::remove(chemin(kVp15).c_str());
    std::remove(chemin(kCoorLi).c_str());
    try {
        f10_ = std::make_unique<FichierTravail>(chemin("facalc_10.scr"), 10);
        f15_ = std::make_unique<FichierTravail>(chemin("facalc_15.scr"), 15);
        f14_ = std::make_unique<FichierTravail>(chemin("facalc_14.scr"), 14);
        f11_ = std::make_unique<FichierTravail>(chemin("facalc_11.scr"), 11);
        // Opened after the work files and before everything else: from here on a failure can be
        // explained in the listing, while one in the four lines above reaches only the error
        // stream.
        if (!listing_.ouvre(chemin(kCorsor))) {
            throw ErreurMoteur(listing_.raison());
        }
        for (auto [f, nom] : {std::pair{&coorCo_, kCoorCoTmp}, {&coorLi_, kCoorLiTmp}, {&vp15_, kVp15Tmp}}) {
            if (!f->ouvre(chemin(nom))) {
                throw ErreurMoteur(f->raison());
            }
        }
        // Opening a pipe would wait for a writer, and a folder opens but cannot be read.
        std::error_code e;
        const auto etat = std::filesystem::status(chemin(kCadon), e);
        if (std::filesystem::is_directory(etat)) {
            throw ErreurMoteur("cadon.txt is a folder, not a file (in " + dossierAbsolu() + ")");
        }
        // A missing file passes both tests, since it is neither a folder nor existing, and is
        // reported by the reader's own test below.
        if (std::filesystem::exists(etat) && !std::filesystem::is_regular_file(etat)) {
            throw ErreurMoteur("cadon.txt is not a plain file (in " + dossierAbsolu() + ")");
        }
        cadon_ = std::make_unique<LecteurLignes>(chemin(kCadon));
        if (!cadon_->ouvert()) {
            throw ErreurMoteur("cannot open cadon.txt");
        }
        selec();
        coran();
        // The results are closed before their error state is read, so that a failure in the last
        // writes, such as a full disk, counts before any renaming.
        coorCo_.ferme();
        vp15_.ferme();
        coorLi_.ferme();
        // The listing stays open to say why the results could not be written.
        for (const FichierTexte* f : {&coorCo_, &vp15_, &coorLi_}) {
            if (f->enErreur()) {
                throw ErreurMoteur(f->raison());
            }
        }
        // Once closed, the listing cannot take the stop message any more: an error from this point
        // on is given on the error stream alone.
        listing_.ferme();
        if (listing_.enErreur()) {
            throw ErreurMoteur(listing_.raison());
        }
        // vp15.txt last: its presence says that the run succeeded.
        if (std::rename(chemin(kCoorCoTmp).c_str(), chemin(kCoorCo).c_str()) != 0
            || std::rename(chemin(kCoorLiTmp).c_str(), chemin(kCoorLi).c_str()) != 0
            || std::rename(chemin(kVp15Tmp).c_str(), chemin(kVp15).c_str()) != 0) {
            // The chain of || stops at the first failure, so some results may already have their
            // final names. They are removed to leave no partial set; vp15.txt needs no removal,
            // being the last one renamed.
            std::remove(chemin(kCoorCo).c_str());
            std::remove(chemin(kCoorLi).c_str());
            throw ErreurMoteur("cannot rename the result files");
        }
    } catch (const ErreurMoteur& e) {
        message_ = e.what();
    } catch (const std::bad_alloc&) {
        // This handler has to precede the one for std::exception, the base class of bad_alloc, or
        // a table too large for memory would be called an internal error.
        message_ = "not enough memory for this table";
    } catch (const std::exception& e) {
        message_ = std::string("internal error: ") + e.what();
    }
    f10_.reset();
    f15_.reset();
    f14_.reset();
    f11_.reset();
    // An empty message_ is the sign of success; the three handlers above are what fills it.
    if (message_.empty()) {
        return 0;
    }
    if (listing_.ouvert()) {
        listing_.ecrit(" *** facalc stopped: " + message_ + "\r\n");
    }
    // Reached after a failure only. The files are closed before the temporaries are removed,
    // because some systems refuse to delete an open file. A temporary already renamed is simply
    // not found.
    listing_.ferme();
    coorCo_.ferme();
    vp15_.ferme();
    coorLi_.ferme();
    std::remove(chemin(kCoorCoTmp).c_str());
    std::remove(chemin(kVp15Tmp).c_str());
    std::remove(chemin(kCoorLiTmp).c_str());
    std::cerr << "facalc: " << message_ << '\n';
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Reading and selection

void Moteur::selec()
{
    // The input is read strictly in sequence: title, five counts, seven parameters, column names,
    // column types, row types if modig is not 0, format text, then the rows, which tricol reads.
    // Nothing goes back, so a read added or moved here shifts all that follows.
    imprime(kSelecDebut, {});
    titre_ = cadon_->ligne();
    // Padding or cutting to 80 characters makes the twenty cuts of four below valid for any title;
    // on a shorter string substr would throw past the end.
    titre_.resize(80, ' ');
    {
        std::vector<Valeur> mots;
        for (size_t k = 0; k < 20; ++k) {
            mots.emplace_back(titre_.substr(k * 4, 4));
        }
        imprime(kTitre, mots);
    }
    const auto c1 = cadon_->entiersListe(5);
    iexa_ = c1[0];
    nqexa_ = c1[1];
    nvidi_ = c1[2];
    lfmt_ = c1[3];
    modig_ = c1[4];
    imprime(kComptes, {iexa_, nqexa_, nvidi_, lfmt_, modig_});
    // A format line count of 0 stands for 1. The change comes after the listing has shown the
    // value as it was read.
    if (lfmt_ == 0) {
        lfmt_ = 1;
    }
    const auto c2 = cadon_->entiersListe(7);
    nfac_ = c2[0];
    listr_ = c2[1];
    ngraf_ = c2[2];
    npage_ = c2[3];
    nlign_ = c2[4];
    jbase_ = c2[5];
    niter_ = c2[6];
    imprime(kParametres, {nfac_, listr_, ngraf_, npage_, nlign_, jbase_, niter_});

    // Every count sizes an array or a loop: reject those no table can have.
    if (iexa_ < 0 || nqexa_ < 1 || nvidi_ < 0 || nvidi_ >= kCapacite || lfmt_ < 0 || lfmt_ > 1000) {
        throw ErreurMoteur("inconsistent counts in cadon.txt (iexa, nqexa, nvidi or lfmt)");
    }
    if (npage_ < 0 || nlign_ < 0 || nlign_ > 100000 || niter_ < 0 || niter_ > 100000) {
        throw ErreurMoteur("inconsistent parameters in cadon.txt (npage, nlign or niter)");
    }
    // tricol needs two rows of nqexa_ values and one spare word. This is tested before the names
    // are read, so an absurd column count stops here and not in a huge allocation.
    if (kCapacite < 2 * nqexa_ + 1) {
        throw ErreurMoteur("the work pool is too small for " + std::to_string(nqexa_) + " columns");
    }

    imprime(kNomsTitre, {});
    const std::vector<std::string> noms = cadon_->mots(nqexa_, 900);
    {
        std::vector<Valeur> v(noms.begin(), noms.end());
        imprime(kNoms, v);
    }
    noms_ = noms;
    const std::vector<int> typesCol = lectyp(nqexa_);
    // Stays empty when modig is 0, which tricol takes to mean that all the rows are active.
    std::vector<int> typesLig;
    if (modig_ != 0) {
        typesLig = lectyp(iexa_);
    }
    // A format line is 80 characters, read as 20 words of four; with lfmt = 2, 40 words are joined
    // below into one string of 160 characters before it is parsed.
    const std::vector<std::string> texte = cadon_->mots(20 * lfmt_, 900);
    imprime(kFormatTitre, {});
    imprime(kVersion, {});
    std::string format;
    {
        std::vector<Valeur> v;
        for (const std::string& m : texte) {
            v.emplace_back(m);
            format += m;
        }
        imprime(kFormatTexte, v);
    }
    tricol(typesCol, typesLig, FormatLigne(format));
    imprime(kSelecFin, {});
}

// Reads n one-digit types and lists how many there are of types 1 to 5. Other digits stay in the
// returned vector without being counted. tricol uses the values as bucket indices, so they have to
// remain within 0 to 9.
std::vector<int> Moteur::lectyp(long n)
{
    std::vector<int> v = cadon_->chiffres(n, 5000);
    long compte[6] = {0, 0, 0, 0, 0, 0};
    for (int t : v) {
        if (t >= 1 && t <= 5) {
            ++compte[t];
        }
    }
    imprime(kResume, {});
    for (long long t = 1; t <= 5; ++t) {
        if (compte[t] != 0) {
            imprime(kType, {t, static_cast<long long>(compte[t])});
        }
    }
    imprime(kIndicateur, {static_cast<long long>(n)});
    std::vector<Valeur> items(v.begin(), v.end());
    for (size_t k = 0; k < v.size(); ++k) {
        items[k] = static_cast<long long>(v[k]);
    }
    imprime(kChiffres, items);
    return v;
}

// Puts active columns (type 1) first, then supplementary ones (type 2), and drops the rest; does
// the same for the rows, and writes the reduced table to file 10. Later steps rely on this order:
// an index below nact_ or icard_ means active, and no type is kept beyond this point.
void Moteur::tricol(const std::vector<int>& typesCol, const std::vector<int>& typesLig, const FormatLigne& format)
{
    const size_t nq = typesCol.size();
    // Stable counting sort over the buckets 1..9, then 10 for the ignored type 0.
    long compte[11] = {};
    for (int t : typesCol) {
        ++compte[t == 0 ? 10 : t];
    }
    long debut[11] = {};
    for (int b = 2; b <= 10; ++b) {
        debut[b] = debut[b - 1] + compte[b - 1];
    }
    // position[k] is the place of input column k after sorting. Types 2, 1, 0, 1 give buckets
    // starting at 0 for type 1, 2 for type 2 and 3 for type 0, hence positions 2, 0, 3, 1: the two
    // active columns come first, in their input order.
    std::vector<long> position(nq);
    for (size_t k = 0; k < nq; ++k) {
        const int b = typesCol[k] == 0 ? 10 : typesCol[k];
        position[k] = debut[b]++;
    }
    std::vector<std::string> tries(nq);
    for (size_t k = 0; k < nq; ++k) {
        tries[static_cast<size_t>(position[k])] = noms_[k];
    }
    nact_ = static_cast<int>(compte[1]);
    nvar_ = static_cast<int>(compte[1] + compte[2]);
    // Everything past the types 1 and 2 is cut off here; the values of those columns are still
    // placed in trie below but are never written.
    tries.resize(static_cast<size_t>(nvar_));
    noms_ = tries;

    long icard = iexa_;
    long nsup = 0;
    if (!typesLig.empty()) {
        icard = std::count(typesLig.begin(), typesLig.end(), 1);
        nsup = std::count(typesLig.begin(), typesLig.end(), 2);
    }
    icard_ = static_cast<int>(icard);
    itot_ = static_cast<int>(icard + nsup);

    // File 10 opens with two records: title, tag and five counts, then the column names. coran
    // reads back the counts in the order written here, and calcor and poids step over these
    // records, so the layout must change in all of them together.
    f10_->vide();
    f15_->vide();
    rec_.vide();
    for (size_t k = 0; k < 20; ++k) {
        rec_.metMot(std::string_view(titre_).substr(k * 4, 4));
    }
    rec_.metMot("nleg");
    for (int n : {icard_, itot_, nact_, nvar_, static_cast<int>(nvidi_)}) {
        rec_.metEntier(n);
    }
    f10_->ecrit(rec_);
    rec_.vide();
    for (const std::string& m : noms_) {
        rec_.metMot(m);
    }
    f10_->ecrit(rec_);

    // The pool holds what the plan uses, within the capacity tested above.
    pool_.assign(static_cast<size_t>(2 * nqexa_ + 1), 0.0f);
    // The first nqexa_ words receive a row in input order and the next nqexa_ the same row sorted.
    // Both pointers become invalid when coran reassigns the pool.
    float* lu = pool_.data();
    float* trie = pool_.data() + nqexa_;
    std::vector<std::string> mots(static_cast<size_t>(nvidi_));
    std::string ident;
    for (long i = 0; i < iexa_; ++i) {
        // A row is read before its type is looked at: one that is dropped must still be consumed
        // for the reader to reach the next.
        format.lit(*cadon_, mots, std::span<float>(lu, static_cast<size_t>(nqexa_)));
        for (size_t k = 0; k < nq; ++k) {
            trie[position[k]] = lu[k];
        }
        const int type = typesLig.empty() ? 1 : typesLig[static_cast<size_t>(i)];
        if (type != 1 && type != 2) {
            continue;
        }
        // Masses and distances are meaningless on negative counts.
        for (int j = 0; j < nvar_; ++j) {
            if (trie[j] < 0.0f) {
                char valeur[32];
                std::snprintf(valeur, sizeof valeur, "%g", static_cast<double>(trie[j]));
                throw ErreurMoteur(std::string("a negative value (") + valeur + ") in row "
                                   + std::to_string(i + 1) + ", column \"" + noms_[static_cast<size_t>(j)]
                                   + "\" (line " + std::to_string(cadon_->numeroLigne()) + " of cadon.txt)");
            }
        }
        ident.clear();
        for (const std::string& m : mots) {
            ident += m;
        }
        // Supplementary rows wait in file 15 because they can be mixed with active ones in the
        // input. The weight of 1 fills its slot in the record until poids puts the row total
        // there.
        ecritLigne(type == 1 ? *f10_ : *f15_, trie, nvar_, 1.0f, ident);
    }
    // Appending the set-aside rows after the active ones makes the first icard_ rows of file 10
    // exactly the active rows.
    if (nsup > 0) {
        f15_->rembobine();
        while (f15_->lit(rec_)) {
            f10_->ecrit(rec_);
        }
    }
}

// Record of a row: n values, the weight, then the identifier in words of four characters, of which
// an incomplete last word would be dropped. litLigne reads the same sequence. Both go through
// rec_, so whatever it held before the call is lost.
void Moteur::ecritLigne(FichierTravail& f, const float* x, int n, float w, const std::string& ident)
{
    rec_.vide();
    rec_.metReels(x, static_cast<size_t>(n));
    rec_.metReel(w);
    for (size_t k = 0; k < ident.size() / 4; ++k) {
        rec_.metMot(std::string_view(ident).substr(k * 4, 4));
    }
    f.ecrit(rec_);
}

// Reads nvar_ values and nvidi2_ words, counts that coran takes from the header of file 10; it
// therefore cannot be used before coran has read them. x needs room for nvar_ floats,
// supplementary columns included.
void Moteur::litLigne(FichierTravail& f, float* x, float& w, std::string& ident)
{
    f.litOuEchoue(rec_);
    rec_.reels(x, static_cast<size_t>(nvar_));
    w = rec_.reel();
    ident.clear();
    for (int k = 0; k < nvidi2_; ++k) {
        ident += rec_.mot();
    }
}

// ---------------------------------------------------------------------------------------------
// Correspondence analysis

void Moteur::coran()
{
    imprime(kCoranDebut, {});
    if (nfac_ <= 0) {
        imprime(kCoranFin, {});
        throw ErreurMoteur("no factor asked for (nfac = " + std::to_string(nfac_) + ")");
    }
    // The counts come back from the file header and not from the members left by selec, so this
    // step depends on file 10 for its dimensions. The reads must follow the order in which tricol
    // wrote them.
    f10_->rembobine();
    f10_->litOuEchoue(rec_);
    std::string titre;
    for (int k = 0; k < 20; ++k) {
        titre += rec_.mot();
    }
    const std::string tag = rec_.mot();
    icard_ = rec_.entier();
    itot_ = rec_.entier();
    nact_ = rec_.entier();
    nvar_ = rec_.entier();
    nvidi2_ = rec_.entier();
    {
        std::vector<Valeur> v{10LL, tag};
        for (size_t k = 0; k < 20; ++k) {
            v.emplace_back(titre.substr(k * 4, 4));
        }
        imprime(kEntree, v);
    }
    imprime(kSortie, {14LL, std::string("nsav")});
    imprime(kSortie, {11LL, std::string("ngus")});
    // A jbase of 1 asks for a default basis, three vectors more than the factors wanted. A basis
    // larger than the number of active columns is pointless and turns into 0, the direct method:
    // with nfac = 5, jbase becomes 8, then 0 if there are only 6 active columns.
    if (jbase_ == 1) {
        jbase_ = nfac_ + 3;
    }
    if (jbase_ > nact_) {
        jbase_ = 0;
    }
    if (niter_ == 0) {
        niter_ = 8;
    }
    imprime(kRelecture, {static_cast<long long>(icard_), static_cast<long long>(itot_),
                         static_cast<long long>(nact_), static_cast<long long>(nvar_),
                         static_cast<long long>(nvidi2_)});
    if (nact_ < 2) {
        throw ErreurMoteur("fewer than 2 active columns (" + std::to_string(nact_) + ")");
    }
    if (icard_ < 2) {
        throw ErreurMoteur("fewer than 2 active rows (" + std::to_string(icard_) + ")");
    }

    // The plan of the pool.
    const long long nact = nact_, nvar = nvar_, itot = itot_;
    const long long jb = std::max(0LL, jbase_);
    // Number of points in a plane: columns, rows and the origin. Without planes it falls to 1 and
    // no longer weighs on the sizes below.
    const long long p = ngraf_ > 0 ? nvar + itot + 1 : 1;
    const long long b = jbase_ > 0 ? jbase_ : nact;
    // Sizes in the order in which the pointers are assigned below. The first and last regions also
    // hold the x and y of the planes, hence their maximum with p. With 10 active columns of 12,
    // 100 rows, 3 factors, 2 words, one plane and no basis, p is 113 and the sizes are 113, 10,
    // 12, 12, 226, 12, 3, 0 and 113: 502 words with the spare one.
    const long long tailles[9] = {
        std::max(nact * b, p),
        nact,
        nvar,
        nvar,
        std::max({nfac_ * nvar, jb * nact, nvidi_ * p}),
        nvar,
        nfac_,
        jb * jb,
        std::max(nvar, p),
    };
    long long besoin = 1;
    for (long long t : tailles) {
        besoin += t;
    }
    imprime(kMemoire, {kCapacite, besoin});
    if (besoin > kCapacite) {
        throw ErreurMoteur("the work pool is too small: " + std::to_string(besoin) + " words needed, "
                           + std::to_string(kCapacite) + " reserved");
    }
    // The table is already on file 10, so the pool can be reused. assign also zeroes it, and may
    // move it, which is why the region pointers are taken afterwards.
    pool_.assign(static_cast<size_t>(besoin), 0.0f);
    float* regions[9];
    float* q = pool_.data();
    for (int r = 0; r < 9; ++r) {
        regions[r] = q;
        q += tailles[r];
    }
    s_ = regions[0];
    valp_ = regions[1];
    a_ = regions[2];
    dist_ = regions[3];
    coord_ = regions[4];
    ligne_ = regions[5];
    fLigne_ = regions[6];
    petite_ = regions[7];
    travail_ = regions[8];
    calcor();
    imprime(kCoranFin, {});
}

void Moteur::calcor()
{
    // poids comes first: it fills file 14 and counts the non-zero rows and columns on which the
    // rank below depends.
    poids();
    f10_->rembobine();
    f10_->litOuEchoue(rec_);
    f10_->litOuEchoue(rec_);
    for (int j = 0; j < nvar_; ++j) {
        noms_[static_cast<size_t>(j)] = rec_.mot();
    }
    if (nfac_ > nact_ - 1) {
        nfac_ = nact_ - 1;
    }
    // Beyond the rank of the table a factor is rounding noise blown up by 1 / sqrt(1e-9).
    const int rang = std::min(lignesNonNulles_, colonnesNonNulles_) - 1;
    // Centring takes one dimension away, so a table with 5 non-zero rows and 3 non-zero columns
    // has at most 2 factors. With 1 or fewer on either side there is none.
    if (rang < 1) {
        throw ErreurMoteur("the table has no inertia (fewer than 2 non-zero active rows or columns)");
    }
    nfac_ = std::min<long long>(nfac_, rang);
    iteratif_ = jbase_ >= 1;
    if (iteratif_) {
        // Only jbase vectors exist: more factors would read past the basis.
        nfac_ = std::min(nfac_, jbase_);
        iterat();
    } else {
        diagdi();
    }
    // The direct method gives nact_ eigenvalues, one of them the null value of the trivial
    // direction, hence one less to list. The iterative one has estimates it trusts to print for
    // the wanted factors alone.
    const int nev = iteratif_ ? static_cast<int>(nfac_) : nact_ - 1;
    // Must precede projec, which raises the first nfac_ values to at least 1e-9 for its divisions;
    // afterwards a rounded zero could no longer be told apart.
    arrondiValeurs(nev, rang);
    projec();
    imprime(kSaut, {});
    valpro(nev);
    tables();
    // The planes come last: they overwrite the eigenvectors in s_ and read the column records that
    // tables adds to file 11.
    plans();
}

void Moteur::plans()
{
    if (ngraf_ <= 0) {
        return;
    }
    const int npage = static_cast<int>(std::min(npage_, 8LL));
    const int nf = static_cast<int>(nfac_);
    const int n = itot_ + nvar_ + 1;
    // Borrows two pool regions whose contents are no longer needed; coran sized both for n points.
    float* x = s_;
    float* y = travail_;
    std::vector<std::string> etiquettes(static_cast<size_t>(n));
    etiquettes.back() = " +          ";
    std::vector<float> f(static_cast<size_t>(nf));
    // Plane k crosses factors k and k + 1, so the loop also stops when the second is lacking: with
    // ngraf = 5 and 3 factors, the planes are 1-2 and 2-3. The coordinates are read again for
    // every plane because drawing may pull far points back to the border in x and y.
    for (long long k = 1; k <= ngraf_ && nfac_ >= k + 1; ++k) {
        f11_->rembobine();
        for (int r = 0; r < 3; ++r) {
            f11_->litOuEchoue(rec_);
        }
        for (int i = 0; i < itot_ + nvar_; ++i) {
            f11_->litOuEchoue(rec_);
            rec_.reels(f.data(), f.size());
            x[i] = f[static_cast<size_t>(k) - 1];
            y[i] = f[static_cast<size_t>(k)];
            // The weight and the distance are read and discarded to bring the record to its words.
            rec_.reel();
            rec_.reel();
            std::string& e = etiquettes[static_cast<size_t>(i)];
            e.clear();
            // A row has as many words as its identifier, of which three are enough here, whereas
            // tables gives a column record exactly three.
            const int mots = i < itot_ ? std::min(3, nvidi2_) : 3;
            for (int m = 0; m < mots; ++m) {
                e += rec_.mot();
            }
            e.resize(12, ' ');
        }
        hplan(listing_, *f15_, n, static_cast<int>(k), static_cast<int>(k) + 1, x, y, etiquettes,
              std::min(3, nvidi2_), static_cast<int>(nlign_), npage, 2.5f, true);
    }
}

void Moteur::poids()
{
    // Computes the row totals and copies the table to file 14 as one header record followed by the
    // rows. The names are left out, which is why readers of file 14 skip one record where those of
    // file 10 skip two.
    f10_->rembobine();
    f14_->vide();
    f10_->litOuEchoue(rec_);
    std::string titre;
    for (int k = 0; k < 20; ++k) {
        titre += rec_.mot();
    }
    if (rec_.mot() == "nleg") {
        f10_->litOuEchoue(rec_);
    }
    rec_.vide();
    for (size_t k = 0; k < 20; ++k) {
        rec_.metMot(std::string_view(titre).substr(k * 4, 4));
    }
    rec_.metMot("nsav");
    f14_->ecrit(rec_);
    std::vector<bool> colonneNonNulle(static_cast<size_t>(nact_), false);
    lignesNonNulles_ = 0;
    std::string ident;
    float w = 0.0f;
    for (int i = 0; i < itot_; ++i) {
        litLigne(*f10_, ligne_, w, ident);
        // The weight of a row is the sum of its active columns. Supplementary columns must not
        // influence the factors, so 3, 1 and a supplementary 5 give a weight of 4.
        w = 0.0f;
        for (int j = 0; j < nact_; ++j) {
            w += ligne_[j];
        }
        // Written as a negation so that NaN is caught too. The floor keeps the later divisions by
        // w finite, and a row at the floor is not counted in the rank. Supplementary rows get a
        // weight as well, but do not count either.
        if (!(w > 1e-8f)) {
            w = 1e-8f;
        } else if (i < icard_) {
            ++lignesNonNulles_;
            for (int j = 0; j < nact_; ++j) {
                if (ligne_[j] > 0.0f) {
                    colonneNonNulle[static_cast<size_t>(j)] = true;
                }
            }
        }
        ecritLigne(*f14_, ligne_, nvar_, w, ident);
    }
    if (lignesNonNulles_ == 0) {
        throw ErreurMoteur("the active rows total zero");
    }
    colonnesNonNulles_ = static_cast<int>(std::count(colonneNonNulle.begin(), colonneNonNulle.end(), true));
}

// The percentages divide by the trace. Rows all proportional leave a trace of pure rounding,
// which single precision makes about 1e-7 of the table's total: the same trace summed in double
// tells it from a real one.
void Moteur::verifieTrace(const TraceDouble& exacte)
{
    // Comes first because a NaN trace would fail the next test too and be reported as a lack of
    // inertia.
    if (!std::isfinite(trace_)) {
        throw ErreurMoteur("the values are too large for single precision");
    }
    // Kept for arrondiValeurs, which judges the eigenvalues by the same scale as the trace.
    echelle_ = exacte.total();
    if (!(trace_ > 0.0f) || !(exacte.trace() > kInertieNulle * echelle_)) {
        char detail[96];
        std::snprintf(detail, sizeof detail, "trace %.3g, zero beside the table's total of %.3g", exacte.trace(),
                      echelle_);
        throw ErreurMoteur(std::string("the table has no inertia (") + detail + ")");
    }
}

// Past the table's rank an eigenvalue is rounding, and so is one below 0 (the matrix is
// positive semi-definite) or within rounding of it: each is 0, never a negative inertia.
void Moteur::arrondiValeurs(int nev, int rang)
{
    const double seuil = kInertieNulle * echelle_;
    for (int k = 0; k < nev; ++k) {
        // With rang = 2 and nev = 4, the third and fourth values become 0 whatever they are; the
        // first two do so only at or below the threshold. The negated comparison also clears a
        // NaN.
        if (k >= rang || !(valp_[k] > seuil)) {
            valp_[k] = 0.0f;
        }
    }
}

void Moteur::echecVprop(int l)
{
    imprime(kErreurVprop, {static_cast<long long>(l)});
}

void Moteur::diagdi()
{
    // Direct method: one pass over the active rows builds the full matrix, sum over i of x_ij x_ik
    // / w_i, scaled by sqrt(a_j a_k) and centred, whose eigenvalues are the inertias. Memory grows
    // with the square of the active columns, which iterat avoids.
    const int n = nact_;
    std::fill(a_, a_ + nvar_, 0.0f);
    std::fill(s_, s_ + static_cast<size_t>(n) * static_cast<size_t>(n), 0.0f);
    float t = 0.0f;
    TraceDouble exacte(n);
    f14_->rembobine();
    f14_->litOuEchoue(rec_);
    std::string ident;
    float w = 0.0f;
    for (int i = 0; i < icard_; ++i) {
        litLigne(*f14_, ligne_, w, ident);
        // poids has raised empty rows to exactly this weight; they add nothing and are left out of
        // the total.
        if (!(w > 1e-8f)) {
            continue;
        }
        t += w;
        exacte.ajoute(ligne_, w);
        // Row j of the lower triangle is kept contiguous: X_jk at k + j n.
        for (int j = 0; j < n; ++j) {
            const float xj = ligne_[j];
            // Tables of counts are often mostly zeros, and a zero cell contributes nothing to its
            // row of the triangle, so the inner loop is saved.
            if (xj == 0.0f) {
                continue;
            }
            float* xrow = s_ + static_cast<size_t>(j) * static_cast<size_t>(n);
            for (int k = 0; k <= j; ++k) {
                xrow[k] += xj * ligne_[k] / w;
            }
        }
        // Totals are taken over the active rows for supplementary columns as well, since projec
        // and tables need a mass for them too.
        for (int j = 0; j < nvar_; ++j) {
            a_[j] += ligne_[j];
        }
    }
    total_ = t;
    for (int j = 0; j < nvar_; ++j) {
        if (a_[j] < 1e-9f) {
            a_[j] = 1e-9f;
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k <= j; ++k) {
            const float r = std::sqrt(a_[j] * a_[k]);
            // Subtracting r / t removes the trivial factor of eigenvalue 1, which would otherwise
            // come first. For the table 2 0 / 0 2, column totals are 2 and t is 4: the diagonal is
            // 2 / 2 - 2 / 4 = 0.5, the rest -0.5, and the eigenvalues are 1 and 0.
            const float v = s_[k + static_cast<size_t>(j) * n] / r - r / t;
            s_[k + static_cast<size_t>(j) * n] = v;
            s_[j + static_cast<size_t>(k) * n] = v;
        }
    }
    float trace = 0.0f;
    for (int j = 0; j < n; ++j) {
        trace += s_[j + static_cast<size_t>(j) * n];
    }
    trace_ = trace;
    verifieTrace(exacte);
    int l = 0;
    // The eigenvectors replace the matrix in s_, by columns, so the trace had to be taken before.
    // A non-zero return stops the run, with l identifying the eigenvalue for the listing.
    const int kode = vprop(s_, valp_, travail_, n, n, &l);
    if (kode != 0) {
        echecVprop(l);
        imprime(kErreurDiag, {static_cast<long long>(kode)});
        throw ErreurMoteur("the diagonalisation failed");
    }
    for (int k = 0; k < nfac_; ++k) {
        for (int j = 0; j < n; ++j) {
            if (a_[j] < 1e-8f) {
                a_[j] = 1e-8f;
            }
            // Turns unit vectors into standard coordinates, whose squares weighted by the column
            // masses add up to 1. A component of 0.7071 on a column holding half the total becomes
            // 0.7071 * sqrt(2) = 1. Only the factors kept are converted.
            s_[j + static_cast<size_t>(k) * n] *= std::sqrt(t / a_[j]);
        }
    }
}

void Moteur::iterat()
{
    // Iterative method: refines jbase_ vectors by repeated passes over file 14 without ever
    // forming the matrix of active columns. It leaves the same things as diagdi: standard
    // coordinates in s_, eigenvalues in valp_, column totals in a_, and total_ and trace_.
    const int n = nact_;
    const int kb = static_cast<int>(jbase_);
    float t = 0.0f;
    std::fill(a_, a_ + nvar_, 0.0f);
    float* tj = travail_;
    std::fill(tj, tj + n, 0.0f);
    TraceDouble exacte(n);
    f14_->rembobine();
    f14_->litOuEchoue(rec_);
    std::string ident;
    float w = 0.0f;
    for (int i = 0; i < icard_; ++i) {
        litLigne(*f14_, ligne_, w, ident);
        t += w;
        exacte.ajoute(ligne_, w);
        for (int j = 0; j < nvar_; ++j) {
            a_[j] += ligne_[j];
        }
        for (int j = 0; j < n; ++j) {
            // The trace can be had without the matrix: it is the sum of x_ij squared / (w_i a_j),
            // less 1. For the table 2 0 / 0 2, tj is 2 for both columns, the sum is 2 / 2 + 2 / 2
            // = 2, and the trace is 1, as in the direct method.
            tj[j] += ligne_[j] * ligne_[j] / w;
        }
    }
    total_ = t;
    float trace = 0.0f;
    for (int j = 0; j < n; ++j) {
        if (a_[j] < 1e-7f) {
            a_[j] = 1e-7f;
        }
        trace += tj[j] / a_[j];
    }
    // A supplementary column that sums to zero would divide by zero later.
    for (int j = n; j < nvar_; ++j) {
        if (a_[j] < 1e-9f) {
            a_[j] = 1e-9f;
        }
    }
    // The 1 taken off is the eigenvalue of the trivial direction.
    trace_ = trace - 1.0f;
    imprime(kTrace, {static_cast<double>(trace_)});
    verifieTrace(exacte);
    // From here to the end of the method a_ holds masses adding up to 1 for the active columns,
    // not totals. orthog, appliqueOperateur, passe and ritz all expect this; the totals are put
    // back before returning, for projec.
    for (int j = 0; j < n; ++j) {
        a_[j] /= t;
    }
    // The random start, orthogonal to the trivial direction (the constant vector), which the
    // operator would otherwise amplify above every factor.
    for (int j = 0; j < n; ++j) {
        // The numbers are drawn row by row across the vectors; swapping the loops would give
        // another starting basis and slightly different last digits.
        for (int h = 0; h < kb; ++h) {
            s_[j + static_cast<size_t>(h) * n] = aleat_();
        }
    }
    for (int h = 0; h < kb; ++h) {
        float* v = s_ + static_cast<size_t>(h) * n;
        double m = 0.0;
        for (int j = 0; j < n; ++j) {
            // m is the mean of the vector under the masses. Since these add up to 1, subtracting
            // it leaves a mean of zero, which is what orthogonal to the constant means here.
            m += static_cast<double>(v[j]) * a_[j];
        }
        for (int j = 0; j < n; ++j) {
            v[j] = static_cast<float>(v[j] - m);
        }
    }
    orthog(s_, a_, kb);
    etape_ = 0;
    convergee_ = false;

    // Saves the basis as it stands before a pass. The copy made before the last pass is the one
    // read back, for the cosines.
    const auto sauveBase = [&] {
        f15_->vide();
        for (int h = 0; h < kb; ++h) {
            rec_.vide();
            rec_.metReels(s_ + static_cast<size_t>(h) * n, static_cast<size_t>(n));
            f15_->ecrit(rec_);
        }
    };
    // niter is a minimum: the passes go on until the wanted factors have converged, then the
    // last two end with the Ritz step as listed.
    const long long libres = std::max(0LL, niter_ - 2);
    long long k = 0;
    // Three reasons to go on: a filter cycle is under way and s_ still holds the basis it started
    // from, the minimum is not reached, or the factors have not settled and the limit allows more.
    // With niter = 8, at least 6 passes run here and 2 below.
    while (etape_ > 0 || k < libres || (!convergee_ && k < kPassesMax)) {
        ++k;
        sauveBase();
        passe(kDegreFiltre);
    }
    if (!convergee_) {
        imprime(kNonConvergence, {k});
    }
    for (int fin = 0; fin < 2; ++fin) {
        ++k;
        sauveBase();
        // Degree 1 makes the cycle start and finish in this one call, so s_ is orthonormal again
        // when ritz reads it. This relies on the loop above having left no cycle open.
        passe(1);
        ritz();
        imprime(kPasse, {k});
        std::vector<Valeur> v;
        for (int h = 0; h < nfac_; ++h) {
            v.emplace_back(static_cast<double>(valp_[h]));
        }
        imprime(kDixReels, v);
        if (fin == 1) {
            // The cosine under the masses between a vector before and after the last pass. Close
            // to 1 in absolute value, the factor no longer moves; the sign of an eigenvector is
            // arbitrary.
            f15_->rembobine();
            std::vector<float> sauve(static_cast<size_t>(n));
            v.clear();
            for (int h = 0; h < nfac_; ++h) {
                f15_->litOuEchoue(rec_);
                rec_.reels(sauve.data(), sauve.size());
                double c = 0.0;
                for (int j = 0; j < n; ++j) {
                    c += static_cast<double>(s_[j + static_cast<size_t>(h) * n]) * sauve[static_cast<size_t>(j)] * a_[j];
                }
                v.emplace_back(c);
            }
            imprime(kCosinus, {});
            imprime(kDixReels, v);
        }
    }
    for (int j = 0; j < n; ++j) {
        a_[j] *= t;
    }
}

// One pass over the rows: w = A v for the kb vectors of v (n by kb, by columns), A the operator
// whose eigenvectors are the standard column coordinates; the trivial direction, which only
// rounding brings back, is taken out.
void Moteur::appliqueOperateur(const std::vector<double>& v, std::vector<double>& w)
{
    // Works in two averages: v is averaged over each row's profile to give u, then u over each
    // column's profile to give w. a_ must hold masses, so that a_[j] * t is the column total.
    // Costs one reading of the active rows of file 14.
    const int n = nact_;
    const int kb = static_cast<int>(jbase_);
    const auto ij = [n](int j, int h) { return static_cast<size_t>(j) + static_cast<size_t>(h) * n; };
    w.assign(v.size(), 0.0);
    std::vector<double> u(static_cast<size_t>(kb));
    const double t = total_;
    f14_->rembobine();
    f14_->litOuEchoue(rec_);
    std::string ident;
    float poids = 0.0f;
    for (int i = 0; i < icard_; ++i) {
        litLigne(*f14_, ligne_, poids, ident);
        for (int h = 0; h < kb; ++h) {
            double p = 0.0;
            for (int j = 0; j < n; ++j) {
                p += static_cast<double>(ligne_[j]) * v[ij(j, h)];
            }
            // For a row 3, 1 and a vector 1, -1 this gives (3 - 1) / 4 = 0.5.
            u[static_cast<size_t>(h)] = p / poids;
        }
        for (int j = 0; j < n; ++j) {
            const double x = ligne_[j];
            if (x == 0.0) {
                continue;
            }
            for (int h = 0; h < kb; ++h) {
                w[ij(j, h)] += x * u[static_cast<size_t>(h)];
            }
        }
    }
    for (int h = 0; h < kb; ++h) {
        double m = 0.0;
        for (int j = 0; j < n; ++j) {
            w[ij(j, h)] /= a_[j] * t;
            // Accumulated after the division, so m is the mean of the finished vector under the
            // masses; subtracting it takes out the constant part.
            m += w[ij(j, h)] * a_[j];
        }
        for (int j = 0; j < n; ++j) {
            w[ij(j, h)] -= m;
        }
    }
}

// One pass of the subspace iteration. A cycle starts on the orthonormal basis V: its Ritz pairs
// (from G = V' D_c A V, no extra pass) tell whether the wanted factors have converged, and the
// Ritz vectors U start a Chebyshev filter of `degre` passes that damps [0, b], b the first Ritz
// value not wanted: b never exceeds that eigenvalue, so the bottom of the spectrum and the
// trivial direction never overtake the factors wanted, and the top gains much faster than by
// powers of A. The last pass of a cycle leaves the filtered vectors orthonormalised in V.
void Moteur::passe(int degre)
{
    // One call makes exactly one pass over the rows, so a cycle spreads over several calls. etape_
    // is the number of filter passes already made, 0 between cycles; filtreX_ and filtreY_ carry
    // the last two filtered bases from call to call, and s_ changes only when the cycle ends.
    const int n = nact_;
    const int kb = static_cast<int>(jbase_);
    const size_t taille = static_cast<size_t>(n) * static_cast<size_t>(kb);
    const auto ij = [n](int j, int h) { return static_cast<size_t>(j) + static_cast<size_t>(h) * n; };
    // Orthonormal in double first: the filter can leave the lower vectors far below the top.
    const auto termine = [&] {
        orthogonalise(filtreY_.data(), a_, n, kb);
        for (size_t q = 0; q < taille; ++q) {
            s_[q] = static_cast<float>(filtreY_[q]);
        }
        orthog(s_, a_, kb);
        etape_ = 0;
    };

    if (etape_ > 0) {
        appliqueOperateur(filtreY_, filtreW_);
        // Chebyshev recurrence on three terms: the next basis comes from the current one, Y, and
        // the previous one, X. The factor s rescales it at every step so that the part along the
        // largest Ritz value stays near 1 and high degrees do not overflow.
        const double s = 1.0 / (2.0 / filtreS1_ - filtreS_);
        for (size_t q = 0; q < taille; ++q) {
            const double y = 2.0 * s / filtreE_ * (filtreW_[q] - filtreC_ * filtreY_[q]) - filtreS_ * s * filtreX_[q];
            filtreX_[q] = filtreY_[q];
            filtreY_[q] = y;
        }
        filtreS_ = s;
        // The call that opened the cycle counts for one: with degreCycle_ = 4, the third call
        // through this branch ends it.
        if (++etape_ >= degreCycle_) {
            termine();
        }
        return;
    }

    std::vector<double> v(s_, s_ + taille);
    appliqueOperateur(v, filtreW_);
    std::vector<double> g(static_cast<size_t>(kb) * kb);
    for (int h = 0; h < kb; ++h) {
        for (int m = 0; m <= h; ++m) {
            double p = 0.0, q = 0.0;
            for (int j = 0; j < n; ++j) {
                // p and q are the same product in exact arithmetic. Their mean makes the matrix
                // exactly symmetric, as vprop expects, in spite of rounding.
                p += v[ij(j, m)] * a_[j] * filtreW_[ij(j, h)];
                q += v[ij(j, h)] * a_[j] * filtreW_[ij(j, m)];
            }
            g[static_cast<size_t>(m) + static_cast<size_t>(h) * kb] = (p + q) / 2.0;
            g[static_cast<size_t>(h) + static_cast<size_t>(m) * kb] = (p + q) / 2.0;
        }
    }
    std::vector<double> theta;
    vprop(g, theta, kb);
    // U = V E into X, A U = (A V) E into Y.
    filtreX_.assign(taille, 0.0);
    filtreY_.assign(taille, 0.0);
    // Combining the products already in filtreW_ gives A U without reading the rows again, since A
    // is linear.
    for (int h = 0; h < kb; ++h) {
        for (int m = 0; m < kb; ++m) {
            const double e = g[static_cast<size_t>(m) + static_cast<size_t>(h) * kb];
            if (e == 0.0) {
                continue;
            }
            for (int j = 0; j < n; ++j) {
                filtreX_[ij(j, h)] += e * v[ij(j, m)];
                filtreY_[ij(j, h)] += e * filtreW_[ij(j, m)];
            }
        }
    }
    const int nf = std::min(static_cast<int>(nfac_), kb);
    const double haut = std::max(theta[0], 0.0);
    convergee_ = true;
    for (int h = 0; h < nf; ++h) {
        double r = 0.0;
        for (int j = 0; j < n; ++j) {
            // The residual A u - theta u is zero for an exact eigenvector. Its norm under the
            // masses is compared with the largest Ritz value, so the test does not depend on the
            // size of the inertias. One wanted factor above the tolerance is enough to go on.
            const double e = filtreY_[ij(j, h)] - theta[static_cast<size_t>(h)] * filtreX_[ij(j, h)];
            r += e * e * a_[j];
        }
        if (!(std::sqrt(r) <= kTolerance * haut)) {
            convergee_ = false;
        }
    }
    // theta runs from the largest down, so with 5 factors in a basis of 8 this is the sixth value.
    // When the whole basis is wanted, the index stays on the last one, and the condition below
    // takes the other path.
    const double b = std::max(theta[static_cast<size_t>(std::min(nf, kb - 1))], 0.0);
    if (!(b > 1e-9 * haut) || nf == kb) {
        // Nothing to damp below the factors: plain powers, with half the last Ritz value off.
        const double decalage = std::max(theta.back(), 0.0) / 2.0;
        for (size_t q = 0; q < taille; ++q) {
            filtreY_[q] -= decalage * filtreX_[q];
        }
        termine();
        return;
    }
    filtreC_ = b / 2.0;
    filtreE_ = b / 2.0;
    // The interval to damp is mapped onto [-1, 1], where Chebyshev polynomials stay within 1; this
    // is the inverse of the image of the largest value, which lies outside and so grows.
    filtreS1_ = filtreE_ / (haut - filtreC_);
    // The top may gain at most a million times on the rest in one cycle, so that what float
    // storage leaves of the other factors in its vector survives the orthogonalisation.
    const double x1 = 1.0 / filtreS1_;
    // For a largest value of 0.5 and b = 0.1, the centre is 0.05 and x1 is 0.45 / 0.05 = 9;
    // acosh(1e6) / acosh(9) is about 5.02, so the cycle has 5 passes unless degre is smaller. An
    // x1 of 1 would divide by zero, hence the test.
    degreCycle_ = x1 > 1.0 ? std::clamp(static_cast<int>(std::acosh(1e6) / std::acosh(x1)), 1, degre) : degre;
    filtreS_ = filtreS1_;
    for (size_t q = 0; q < taille; ++q) {
        // First degree of the filter, scaled so that the largest Ritz value is mapped to 1. The
        // previous basis, filtreX_, already holds the unfiltered Ritz vectors that the recurrence
        // needs.
        filtreY_[q] = (filtreY_[q] - filtreC_ * filtreX_[q]) * filtreS1_ / filtreE_;
    }
    // Closing at once on convergence resets etape_, which lets the loop in iterat stop without
    // finishing a cycle it no longer needs.
    if (degreCycle_ <= 1 || convergee_) {
        termine();
    } else {
        etape_ = 1;
    }
}

void Moteur::orthog(float* v, const float* m, int k)
{
    orthogonalise(v, m, nact_, k);
}

void Moteur::ritz()
{
    // Projects the table onto the basis, diagonalises the small matrix of that projection and
    // turns the basis so that its vectors become the best approximate factors, with eigenvalues in
    // valp_. Expects s_ orthonormal under the masses held in a_. Reads the active rows once more.
    const int n = nact_;
    const int kb = static_cast<int>(jbase_);
    std::vector<double> gd(static_cast<size_t>(kb) * kb, 0.0);
    const double t = total_;
    std::vector<double> proj(static_cast<size_t>(kb));
    std::vector<double> e(static_cast<size_t>(n));
    f14_->rembobine();
    f14_->litOuEchoue(rec_);
    std::string ident;
    float w = 0.0f;
    for (int i = 0; i < icard_; ++i) {
        litLigne(*f14_, ligne_, w, ident);
        const double s = 1.0 / (t * w);
        for (int j = 0; j < n; ++j) {
            // The gap between a cell and what independence predicts, column mass times row weight.
            // Working on gaps centres the table and keeps the trivial factor out. For a row 3, 1
            // with masses of 0.5 the gaps are 1 and -1.
            e[static_cast<size_t>(j)] = static_cast<double>(ligne_[j]) - static_cast<double>(a_[j]) * w;
        }
        for (int h = 0; h < kb; ++h) {
            const float* v = s_ + static_cast<size_t>(h) * n;
            double p = 0.0;
            for (int j = 0; j < n; ++j) {
                p += e[static_cast<size_t>(j)] * v[j];
            }
            proj[static_cast<size_t>(h)] = p;
        }
        for (int k = 0; k < kb; ++k) {
            for (int m = 0; m <= k; ++m) {
                // Accumulated in double over all the rows and rounded to float at the end, so that
                // many small terms are not lost against a large sum.
                gd[m + static_cast<size_t>(k) * kb] += s * proj[static_cast<size_t>(m)] * proj[static_cast<size_t>(k)];
            }
        }
    }
    float* g = petite_;
    for (int k = 0; k < kb; ++k) {
        for (int m = 0; m <= k; ++m) {
            g[m + static_cast<size_t>(k) * kb] = static_cast<float>(gd[m + static_cast<size_t>(k) * kb]);
            g[k + static_cast<size_t>(m) * kb] = g[m + static_cast<size_t>(k) * kb];
        }
    }
    std::vector<float> travail(static_cast<size_t>(kb));
    int l = 0;
    // valp_ receives jbase_ values, which fit because coran has made sure that jbase_ does not
    // exceed nact_.
    if (vprop(g, valp_, travail.data(), kb, kb, &l) != 0) {
        echecVprop(l);
        throw ErreurMoteur("the diagonalisation of the small matrix failed");
    }
    // All the new values of a row of s_ depend on all its old ones, so they are gathered here
    // before any is written back.
    std::vector<double> rangee(static_cast<size_t>(kb));
    for (int j = 0; j < n; ++j) {
        for (int h = 0; h < kb; ++h) {
            double x = 0.0;
            for (int m = 0; m < kb; ++m) {
                x += static_cast<double>(s_[j + static_cast<size_t>(m) * n]) * g[m + static_cast<size_t>(h) * kb];
            }
            rangee[static_cast<size_t>(h)] = x;
        }
        for (int h = 0; h < kb; ++h) {
            s_[j + static_cast<size_t>(h) * n] = static_cast<float>(rangee[static_cast<size_t>(h)]);
        }
    }
}

void Moteur::projec()
{
    // Starts file 11 with three records: title, counts, then eigenvalues and trace. The row
    // records follow. Its readers step over exactly three records before the first row, so one
    // added here must be skipped in this method, in tables and in plans.
    const int n = nact_;
    const int nf = static_cast<int>(nfac_);
    const float t = total_;
    f11_->vide();
    rec_.vide();
    {
        f14_->rembobine();
        Enregistrement entete;
        f14_->litOuEchoue(entete);
        for (int k = 0; k < 20; ++k) {
            rec_.metMot(entete.mot());
        }
    }
    rec_.metMot("ngus");
    f11_->ecrit(rec_);
    rec_.vide();
    for (int x : {nf, icard_, itot_ - icard_, 0, 0, nact_, nvar_ - nact_}) {
        rec_.metEntier(x);
    }
    rec_.metReel(0.0f);
    rec_.metReel(0.0f);
    rec_.metEntier(2);
    f11_->ecrit(rec_);
    rec_.vide();
    rec_.metReels(valp_, static_cast<size_t>(nf));
    rec_.metReel(trace_);
    f11_->ecrit(rec_);

    // Masses are needed for the distances below; the totals come back before the supplementary
    // columns are placed, and tables relies on them too.
    for (int j = 0; j < nvar_; ++j) {
        a_[j] /= t;
        dist_[j] = 0.0f;
    }
    std::string ident;
    float w = 0.0f;
    for (int i = 0; i < itot_; ++i) {
        litLigne(*f14_, ligne_, w, ident);
        // The coordinate of a row is the mean of the standard column coordinates weighted by its
        // profile. Supplementary rows go through the same formula, which places them among the
        // factors without having shaped them.
        for (int k = 0; k < nf; ++k) {
            const float* phi = s_ + static_cast<size_t>(k) * n;
            float f = 0.0f;
            for (int j = 0; j < n; ++j) {
                f += phi[j] * ligne_[j];
            }
            fLigne_[k] = f / w;
        }
        float d = 0.0f;
        for (int j = 0; j < n; ++j) {
            // Chi-square distance from the row's profile to the mean profile, over the active
            // columns. A row 3, 1 against masses of 0.5 gives 2 * 0.25 * 0.25 / 0.5 = 0.25. The
            // floor below protects the correlations, which divide by it.
            const float e = ligne_[j] / w - a_[j];
            d += e * e / a_[j];
        }
        if (d < 1e-10f) {
            d = 1e-10f;
        }
        // Column distances are measured over the active rows alone, but for supplementary columns
        // too. They build up row by row, so dist_ is complete only after this loop.
        if (i < icard_) {
            const float r = w / t;
            for (int j = 0; j < nvar_; ++j) {
                const float e = ligne_[j] / (a_[j] * t) - r;
                dist_[j] += e * e / r;
            }
        }
        rec_.vide();
        rec_.metReels(fLigne_, static_cast<size_t>(nf));
        rec_.metReel(w);
        rec_.metReel(d);
        for (size_t k = 0; k < ident.size() / 4; ++k) {
            rec_.metMot(std::string_view(ident).substr(k * 4, 4));
        }
        f11_->ecrit(rec_);
    }
    for (int k = 0; k < nf; ++k) {
        // A null eigenvalue would make the contributions and the supplementary columns divide by
        // zero; the floor is applied before either is computed.
        if (valp_[k] < 1e-9f) {
            valp_[k] = 1e-9f;
        }
        const float r = std::sqrt(valp_[k]);
        for (int j = 0; j < n; ++j) {
            // Multiplying by the square root of the eigenvalue turns a standard coordinate into a
            // principal one, on the same scale as the rows. The strides differ: s_ has n rows,
            // coord_ has nvar_ to leave room for the supplementary columns.
            coord_[j + static_cast<size_t>(k) * nvar_] = s_[j + static_cast<size_t>(k) * n] * r;
        }
    }
    for (int j = 0; j < nvar_; ++j) {
        a_[j] *= t;
    }
    if (nvar_ > nact_) {
        for (int k = 0; k < nf; ++k) {
            for (int j = n; j < nvar_; ++j) {
                coord_[j + static_cast<size_t>(k) * nvar_] = 0.0f;
            }
        }
        // The active rows again, with their coordinates from the coordinate file.
        f11_->rembobine();
        for (int r = 0; r < 3; ++r) {
            f11_->litOuEchoue(rec_);
        }
        f14_->rembobine();
        f14_->litOuEchoue(rec_);
        std::vector<float> f(static_cast<size_t>(nf));
        // A record of its own, since litLigne below overwrites rec_. Files 11 and 14 list the rows
        // in the same order and advance together, one row at a time.
        Enregistrement coord;
        for (int i = 0; i < icard_; ++i) {
            f11_->litOuEchoue(coord);
            coord.reels(f.data(), f.size());
            litLigne(*f14_, ligne_, w, ident);
            for (int k = 0; k < nf; ++k) {
                const float r = std::sqrt(valp_[k]);
                for (int j = n; j < nvar_; ++j) {
                    // The mean of the row coordinates weighted by the column's profile, divided by
                    // the square root of the eigenvalue. a_ has to hold totals again at this
                    // point.
                    coord_[j + static_cast<size_t>(k) * nvar_] += ligne_[j] * f[static_cast<size_t>(k)] / (a_[j] * r);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Listing and result files

void Moteur::valpro(int nev)
{
    imprime(kValeursTitre, {});
    imprime(kSomme, {static_cast<double>(trace_)});
    imprime(kHistoTitre, {});
    // At most 15 values get a bar and a line in vp15.txt, whose first line gives their number; the
    // others are listed in short form below, in the listing only.
    const int nh = std::min(15, nev);
    vp15_.ecrit(kI3, {static_cast<long long>(nh)});
    // The eigenvalues may add up to a hair more than the trace: their shares never pass 100.
    float somme = 0.0f;
    for (int k = 0; k < nev; ++k) {
        somme += valp_[k];
    }
    const float base = std::max(trace_, somme);
    float cumul = 0.0f;
    for (int k = 0; k < nh; ++k) {
        const float p = 100.0f * valp_[k] / base;
        cumul += p;
        // The first eigenvalue gets 71 stars and one half as large 36. Even a null value keeps one
        // star, and the limit of 80 matches the width of the format.
        const float etoiles = 70.0f * valp_[k] / valp_[0] + 1.0f;
        const int ne = std::isfinite(etoiles) ? std::clamp(static_cast<int>(etoiles), 1, 80) : 1;
        std::vector<Valeur> v{static_cast<long long>(k + 1), static_cast<double>(valp_[k]),
                              static_cast<double>(p), static_cast<double>(cumul)};
        v.insert(v.end(), static_cast<size_t>(ne), Valeur(std::string("*")));
        imprime(kHisto, v);
        vp15_.ecrit(kVp15Ligne, {static_cast<long long>(k + 1), static_cast<double>(valp_[k]), static_cast<double>(p)});
    }
    if (nev > 15) {
        imprime(kAbrege, {16LL, static_cast<long long>(nev)});
        std::vector<Valeur> v;
        for (int k = 15; k < nev; ++k) {
            v.emplace_back(static_cast<double>(valp_[k]));
        }
        imprime(kDixReels, v);
    }
}

void Moteur::tables()
{
    const int nf = static_cast<int>(nfac_);
    // The coordinate files take up to 30 factors and the printed tables up to 6, the number of
    // fields their formats have.
    const int n30 = std::min(30, nf);
    const int nl = std::min(6, nf);
    const float t = total_;
    coorCo_.ecrit(k2I5, {static_cast<long long>(nvar_), static_cast<long long>(n30)});
    // The row count outgrows its five columns on large corpora: the field widens rather than
    // turning to asterisks, and the factor count stays the line's last five columns.
    char entete[32];
    std::snprintf(entete, sizeof entete, "%5d%5d\r\n", icard_, n30);
    coorLi_.ecrit(std::string(entete));
    coorCo_.ecrit(std::string(kLitteralCoord) + "\r\n");
    coorLi_.ecrit(std::string(kLitteralCoord) + "\r\n");

    const std::vector<Valeur> etiquettes{std::string("f1"), std::string("f2"), std::string("f3"),
                                         std::string("f4"), std::string("f5"), std::string("f6")};
    std::vector<Valeur> e3;
    for (int r = 0; r < 3; ++r) {
        e3.insert(e3.end(), etiquettes.begin(), etiquettes.end());
    }
    // One element: its listing line and its line of the coordinate file.
    std::vector<Valeur> v;
    // Coordinates come through a callable because columns keep theirs in coord_ and rows theirs in
    // the record just read. v is shared between calls to avoid allocating for every element.
    const auto element = [&](FichierTexte& fichier, const std::string& nom12, bool actif, float masse,
                             float d, const auto& coordonnee) {
        v.clear();
        for (size_t k = 0; k < 3; ++k) {
            v.emplace_back(nom12.substr(k * 4, 4));
        }
        v.emplace_back(static_cast<double>(masse));
        v.emplace_back(static_cast<double>(d));
        float z[6] = {}, ctr[6] = {}, cor[6] = {};
        for (int k = 0; k < nl; ++k) {
            z[k] = coordonnee(k);
            // Share of the factor's inertia due to this element, in percent: a mass of 0.2, a
            // coordinate of 0.5 and an eigenvalue of 0.1 give 100 * 0.2 * 0.25 / 0.1 = 50.
            // Supplementary elements get 0, having taken no part in the factor.
            ctr[k] = 100.0f * (actif ? 1.0f : 0.0f) * masse * z[k] * z[k] / valp_[k];
            // The mass cancels out, leaving the squared coordinate over the squared distance, the
            // part of the distance that this factor explains. With 0.25 and a distance of 0.5 it
            // is 0.5.
            cor[k] = masse * z[k] * z[k] / (d * masse);
        }
        for (const float* serie : {z, ctr, cor}) {
            for (int k = 0; k < 6; ++k) {
                v.emplace_back(static_cast<double>(serie[k]));
            }
        }
        imprime(kTable, v);
        v.clear();
        // Writes 1 for an active element and 0 for a supplementary one; the small addition guards
        // the truncation to an integer.
        v.emplace_back(static_cast<long long>((actif ? 1.0f : 0.0f) + 0.00001f));
        for (size_t k = 0; k < 3; ++k) {
            v.emplace_back(nom12.substr(k * 4, 4));
        }
        v.emplace_back(static_cast<double>(masse));
        v.emplace_back(static_cast<double>(d));
        for (int k = 0; k < n30; ++k) {
            v.emplace_back(static_cast<double>(coordonnee(k)));
        }
        fichier.ecrit(kCoordLigne, v);
    };

    imprime(kTitreCol, {});
    imprime(kEntete1, {});
    imprime(kEntete2, e3);
    if (resultats_ != nullptr) {
        resultats_->masseCol.clear();
        resultats_->distCol.clear();
        resultats_->coordCol.clear();
    }
    for (int j = 0; j < nvar_; ++j) {
        if (j == nact_) {
            imprime(kSupplementaires, {});
        }
        // A column whose profile is the mean profile has distance 0: keep its correlations finite.
        if (dist_[j] < 1e-10f) {
            dist_[j] = 1e-10f;
        }
        const float masse = a_[j] / t;
        const auto g = [&](int k) { return coord_[j + static_cast<size_t>(k) * nvar_]; };
        // A column has one word of four characters; the eight spaces make up the twelve that the
        // function cuts into three words.
        element(coorCo_, noms_[static_cast<size_t>(j)] + "        ", j < nact_, masse, dist_[j], g);
        if (resultats_ != nullptr) {
            resultats_->masseCol.push_back(masse);
            resultats_->distCol.push_back(dist_[j]);
            for (int k = 0; k < nf; ++k) {
                resultats_->coordCol.push_back(g(k));
            }
        }
    }
    if (listr_ != 0) {
        imprime(kTitreLig, {});
        imprime(kEntete1, {});
        imprime(kEntete2, e3);
    }
    f11_->rembobine();
    for (int r = 0; r < 3; ++r) {
        f11_->litOuEchoue(rec_);
    }
    std::vector<float> f(static_cast<size_t>(nf));
    for (int i = 0; i < itot_; ++i) {
        f11_->litOuEchoue(rec_);
        rec_.reels(f.data(), f.size());
        const float w = rec_.reel();
        const float d = rec_.reel();
        std::string ident;
        for (int k = 0; k < std::min(3, nvidi2_); ++k) {
            ident += rec_.mot();
        }
        ident.resize(12, ' ');
        const float masse = w / t;
        // element writes the listing and coor_li.txt together, so with listr = 0 that file keeps
        // just its two heading lines. The caller's results are filled in either case.
        if (listr_ != 0) {
            if (i == icard_) {
                imprime(kSupplementaires, {});
            }
            element(coorLi_, ident, i < icard_, masse, d, [&](int k) { return f[static_cast<size_t>(k)]; });
        }
        if (resultats_ != nullptr) {
            resultats_->masseLig.push_back(masse);
            resultats_->distLig.push_back(d);
            resultats_->coordLig.insert(resultats_->coordLig.end(), f.begin(), f.end());
        }
    }
    // The column records follow the rows, for the plots.
    for (int j = 0; j < nvar_; ++j) {
        // The loop above has read file 11 up to its last row, so these writes extend it. The
        // layout is that of a row, coordinates, total, distance, then words, padded to three so
        // that plans can read both kinds in one loop.
        rec_.vide();
        for (int k = 0; k < nf; ++k) {
            rec_.metReel(coord_[j + static_cast<size_t>(k) * nvar_]);
        }
        rec_.metReel(a_[j]);
        rec_.metReel(dist_[j]);
        rec_.metMot(noms_[static_cast<size_t>(j)]);
        rec_.metMot("    ");
        rec_.metMot("    ");
        f11_->ecrit(rec_);
    }
    if (resultats_ != nullptr) {
        Resultats& r = *resultats_;
        r.nact = nact_;
        r.nvar = nvar_;
        r.icard = icard_;
        r.itot = itot_;
        r.nfac = nf;
        r.iteratif = iteratif_;
        r.trace = trace_;
        r.valeurs.assign(valp_, valp_ + nact_);
    }
}

// Entry point for a run in the given folder: returns 0 on success and 1 on failure, the reason
// being in the listing when that is open and on the error stream. A new Moteur per call keeps one
// run's state out of the next.
int lanceFacalc(const std::string& dossier, Resultats* resultats)
{
    Moteur m(dossier, resultats);
    return m.execute();
}

}  // namespace facalc
