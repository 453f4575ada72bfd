#pragma once
// The threads' dictionaries made one, the text's: the tokens of the first parts, the text's most
// frequent ones, become a dictionary that every tokenizer reads before its own; once the text is
// read, the tokens each tokenizer met beyond it join it, with their counts.

#include "Decoupeur.h"
#include "DictionnaireJetons.h"
#include "EquipeFils.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quorix {

// The text's figures, as the tokens were counted.
struct ComptesJetons {
    int32_t items = 0, mots = 0;
    // Distinct tokens of each kind.
    int32_t formes = 0, ponctuations = 0, cles = 0, contenus = 0;
    bool finLigneVue = false;   // a line end is among the tokens
    bool cleMalFormee = false;  // a key that the tokenizers read was not closed as it should be
};

class FusionDictionnaires {
public:
    using Decoupeurs = std::vector<std::unique_ptr<Decoupeur>>;
    using Morceaux = std::vector<std::unique_ptr<Morceau>>;

    // The tokens of the parts read so far become the shared dictionary, which every tokenizer
    // then reads before its own; those parts' numbers are made its.
    void partage(Decoupeurs& decoupeurs, Morceaux& morceaux, EquipeFils& equipe);
    // Once the text is read: the tokens of the tokenizers' own dictionaries join the shared one
    // (each tokenizer's versGlobal then gives their numbers there), which holds every token of
    // the text with its count. The tokenizers' dictionaries are freed.
    ComptesJetons rassemble(Decoupeurs& decoupeurs, Morceaux& morceaux, EquipeFils& equipe, int nbFils);

    // The text's dictionary, null before rassemble or partage and after libere.
    DictionnaireJetons* dictionnaire() const { return m_dictionnaire.get(); }
    // The shared dictionary's tokens, before the others joined it: a part's number below it is
    // the shared one, from it on its tokenizer's own.
    size_t nbCommuns() const { return m_nbCommuns; }
    void libere() { m_dictionnaire.reset(); }

private:
    std::unique_ptr<DictionnaireJetons> m_dictionnaire;
    std::unique_ptr<JetonsFrequents> m_frequents;
    size_t m_nbCommuns = 0;
};

}  // namespace quorix
