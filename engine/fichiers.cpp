/*
 * Packs values into byte records and keeps those records in a temporary file on disk.
 * Enregistrement stores raw bytes without type tags, so values must be taken back in the order and
 * with the types they were put. FichierTravail writes each record as a 4-byte length and its
 * bytes; a typical pass writes records, calls rembobine, then calls lit until it returns false.
 * The ecriture_ flag holds the current direction, because a C stream needs a flush or a
 * positioning call between writing and reading.
 */
#include "fichiers.h"

#include "formats.h"

#include <cerrno>
#include <cstring>

namespace facalc {

void Enregistrement::metMot(std::string_view mot)
{
    // Padded or cut to four bytes, because mot() reads back exactly four: "AB" is stored with two
    // blanks after it.
    char m[4] = {' ', ' ', ' ', ' '};
    std::memcpy(m, mot.data(), std::min<size_t>(4, mot.size()));
    metOctets(m, 4);
}

void Enregistrement::metOctets(const void* p, size_t n)
{
    const char* c = static_cast<const char*>(p);
    octets_.insert(octets_.end(), c, c + n);
}

void Enregistrement::prendOctets(void* p, size_t n)
{
    if (pos_ + n > octets_.size()) {
        throw ErreurMoteur("a scratch file record is shorter than expected");
    }
    std::memcpy(p, octets_.data() + pos_, n);
    pos_ += n;
}

float Enregistrement::reel()
{
    float x = 0.0f;
    prendOctets(&x, sizeof x);
    return x;
}

int32_t Enregistrement::entier()
{
    int32_t n = 0;
    prendOctets(&n, sizeof n);
    return n;
}

std::string Enregistrement::mot()
{
    std::string m(4, ' ');
    prendOctets(m.data(), 4);
    return m;
}

FichierTravail::FichierTravail(std::string chemin, int numero) : chemin_(std::move(chemin)), numero_(numero)
{
    // Sized before vide(), which hands this memory to the stream; it must not move while the file
    // is open.
    tampon_.resize(1 << 16);
    vide();
}

FichierTravail::~FichierTravail()
{
    if (f_ != nullptr) {
        std::fclose(f_);
    }
    std::remove(chemin_.c_str());
}

void FichierTravail::vide()
{
    if (f_ != nullptr) {
        std::fclose(f_);
    }
    f_ = std::fopen(chemin_.c_str(), "w+b");
    if (f_ == nullptr) {
        throw ErreurMoteur(RaisonEcriture(chemin_, errno));
    }
    std::setvbuf(f_, tampon_.data(), _IOFBF, tampon_.size());
    ecriture_ = true;
}

void FichierTravail::rembobine()
{
    // What a full disk refused shows here, when the buffer goes out.
    if (ecriture_ && std::fflush(f_) != 0) {
        throw ErreurMoteur(RaisonEcriture(chemin_, errno));
    }
    std::fseek(f_, 0, SEEK_SET);
    ecriture_ = false;
}

void FichierTravail::ecrit(const Enregistrement& e)
{
    const auto& o = e.octets();
    const uint32_t n = static_cast<uint32_t>(o.size());
    if (!ecriture_) {
        // A switch from reading to writing needs a positioning call.
        std::fseek(f_, 0, SEEK_CUR);
        ecriture_ = true;
    }
    if (std::fwrite(&n, sizeof n, 1, f_) != 1 || std::fwrite(o.data(), 1, n, f_) != n) {
        throw ErreurMoteur(RaisonEcriture(chemin_, errno));
    }
}

bool FichierTravail::lit(Enregistrement& e)
{
    if (ecriture_) {
        if (std::fflush(f_) != 0) {
            throw ErreurMoteur(RaisonEcriture(chemin_, errno));
        }
        std::fseek(f_, 0, SEEK_CUR);
        ecriture_ = false;
    }
    uint32_t n = 0;
    const size_t lu = std::fread(&n, 1, sizeof n, f_);
    // No byte at all is the normal end of the file; one to three bytes are a cut length, refused
    // below.
    if (lu == 0) {
        return false;
    }
    auto& o = e.octets();
    if (lu != sizeof n || n > (1u << 30)) {
        throw ErreurMoteur("a scratch file record is damaged: " + chemin_);
    }
    o.resize(n);
    if (std::fread(o.data(), 1, n, f_) != n) {
        throw ErreurMoteur("a scratch file record is damaged: " + chemin_);
    }
    e.recommence();
    return true;
}

void FichierTravail::litOuEchoue(Enregistrement& e)
{
    if (!lit(e)) {
        throw ErreurMoteur("a scratch file ends early: " + chemin_);
    }
}

}  // namespace facalc
