#pragma once
// The engine's scratch files: binary records, rewound and re-read as each step needs them.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace facalc {

// One record: reals, integers and four-character words, in the order they were put.
class Enregistrement {
public:
    void vide()
    {
        octets_.clear();
        pos_ = 0;
    }
    void metReel(float x) { metOctets(&x, sizeof x); }
    void metReels(const float* x, size_t n) { metOctets(x, n * sizeof(float)); }
    void metEntier(int32_t n) { metOctets(&n, sizeof n); }
    void metMot(std::string_view mot);

    float reel();
    void reels(float* x, size_t n) { prendOctets(x, n * sizeof(float)); }
    int32_t entier();
    std::string mot();

    std::vector<char>& octets() { return octets_; }
    const std::vector<char>& octets() const { return octets_; }
    void recommence() { pos_ = 0; }

private:
    void metOctets(const void* p, size_t n);
    void prendOctets(void* p, size_t n);

    std::vector<char> octets_;
    size_t pos_ = 0;
};

class FichierTravail {
public:
    FichierTravail(std::string chemin, int numero);
    FichierTravail(const FichierTravail&) = delete;
    FichierTravail& operator=(const FichierTravail&) = delete;
    ~FichierTravail();  // closes and removes the file

    int numero() const { return numero_; }
    // Empties the file and writes from its start.
    void vide();
    // Back to the start, for reading (or for writing over, as after a rewind).
    void rembobine();
    void ecrit(const Enregistrement& e);
    // False at the end of the file; throws ErreurMoteur on a damaged record.
    bool lit(Enregistrement& e);
    // The next record, or ErreurMoteur at the end of the file.
    void litOuEchoue(Enregistrement& e);

private:
    std::string chemin_;
    int numero_;
    std::FILE* f_ = nullptr;
    std::vector<char> tampon_;
    bool ecriture_ = false;
};

}  // namespace facalc
