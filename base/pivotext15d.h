#pragma once
// The segmenter: cuts a prepared corpus text into tokens (forms, punctuation, line feeds, key
// types, key contents) and writes the corpus base (.dic, .num, .par) in a folder of its own.
// It composes the units of each job: the character classes, the tokenizers (one per thread),
// the thread team, the merge of their dictionaries, the entries' numbering, the three writers
// and the base replacement.

#include "ClassesCaracteres.h"
#include "EchecFichier.h"
#include "Memoire.h"
#include "NumerotationEntrees.h"
#include "TexteUtf8.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class InterfaceMessages;
namespace quorix {
class Decoupeur;
class EquipeFils;
class FusionDictionnaires;
class TravailBase;
struct Morceau;
class ZoneNumeros;
}  // namespace quorix

class pivotext15d {
public:
    // One record per distinct token while the base is built.
    using tdic3 = quorix::EntreeDic;

    pivotext15d();
    ~pivotext15d();
    pivotext15d(const pivotext15d&) = delete;
    pivotext15d& operator=(const pivotext15d&) = delete;

    // Paths and delimiter sets; creates the base folder (output folder + base name + "/").
    void PrepareSegmentation(const QString& cheminTexte, const QString& repSortie,
                             const QString& separateurs, const QString& delimsFixes,
                             const QString& delimsFormes, const QString& delimsSections,
                             bool drapeau);
    // Tokenizes the text and writes the base. Returns the base folder (ending with "/"), or
    // "" when the text could not be read or the base could not be written; an old base of the
    // same name is then left as it was. Killed at any point, it leaves the old base or the new
    // one whole for the next open or segmentation, which also removes the killed run's work
    // folder. The replaced files are removed on a thread of their own, done by the next
    // Segmente, AttendsRetrait or the destructor, whichever comes first.
    QString Segmente();
    // Returns once the files the last Segmente replaced are removed, with their work folder.
    void AttendsRetrait();
    // The writers Segmente calls once the tokens are numbered: the .num, the .dic, then the
    // .par. Each writes its file into a work folder inside the base folder; the three files take
    // the old ones' places once all three succeeded, and nothing else in the folder moves. False
    // when a file could not be written (or outside Segmente).
    bool EcritDic();
    bool EcritNum();
    bool EcritPar();

    // The moves of the base swap (each base file out of the folder, then each new one in, and
    // back on a failure); tests make one fail. Unset: quorix::DeplaceFichier, never a copy.
    static inline std::function<bool(const QString& de, const QString& vers)> Renomme;
    // The text is cut after a line feed into parts of about this many bytes, tokenized on
    // NbFils threads (0: one per core the process may use, quorix::CoeursPermis); tests make
    // the parts small.
    static inline qint64 TailleMorceau = 1 << 18;
    static inline int NbFils = 0;
    // Called before each worker thread of a segmentation starts; tests make it throw as a
    // failed start does. Unset: nothing is called.
    static inline std::function<void(int fil)> LanceFil;

    // Set, a text of no word (nothing but blanks, punctuation and keys) writes no base and
    // leaves the old one; unset, it makes a base of no form.
    bool RefuseSansMot = false;
    // Hooks of the caller; unset hooks are not called.
    std::function<void(int32_t)> AvanceJauge;         // 0 resets the gauge, n > 0 advances it
    std::function<void(const QString&)> TexteStatut;  // the status-bar text
    void FixeMessages(const InterfaceMessages* messages) { m_messages = messages; }

    int32_t TempsSegmentation() const { return m_tempsSecondes; }
    QString RepertoireBase() const { return m_repBase; }
    QString NomBase() const { return m_nomBase; }
    QString CheminTexte() const { return m_cheminTexte; }
    int32_t NbItems() const { return m_nbItems; }
    int32_t NbArticles() const { return m_nbArticles; }
    int32_t NbOccurrences() const { return m_nbMots; }
    int32_t NbFormes() const { return m_nbFormes; }
    int32_t NbPonctuations() const { return m_nbPonct; }
    int32_t NbCles() const { return m_nbCles; }
    int32_t NbContenus() const { return m_nbContenus; }
    int32_t NbHapax() const { return m_nbHapax; }
    int32_t FreqMax() const { return m_freqMax; }
    bool ClesCorrectes() const { return m_clesCorrectes; }
    // The threads the last segmentation of a UTF-8 or UTF-16 text ran on.
    int NbFilsPris() const { return m_nbFils; }
    // What the last text held that is not text: ill-formed UTF-8 (or unpaired surrogates) and
    // NUL characters, and the line of the first (0 for a clean text).
    int64_t NbSequencesInvalides() const { return m_controle.nbInvalides(); }
    int64_t NbNuls() const { return m_controle.nbNuls(); }
    int64_t PremiereLigneFautive() const { return m_controle.premiereLigne(); }
    // Message 390 with those figures, "" for a clean text.
    QString AvertissementTexte() const;
    // Why the last Segmente gave "": the text holds no word (RefuseSansMot), or a file could not
    // be read or written (the base's own name for the files it writes). Neither when the base
    // could not be replaced (RemplacementBase says why) or memory ran out.
    bool TexteSansMot() const { return m_sansMot; }
    const quorix::EchecFichier& Echec() const { return m_echec; }

    static constexpr int32_t kLongueurMaxCle = 60;
    static constexpr int32_t kTailleTampon = 300;

private:
    bool decoupeTexte(QFile& fichier);
    void avance(int32_t n) const;
    void statut(int32_t numeroMessage) const;
    QString cheminProvisoire(const char* extension) const;
    bool remplaceBase();
    bool valide() const;
    // False, with the cause of the base file of that extension in m_echec, when code is not 0.
    bool note(bool ok, int code, const char* extension);
    // The entries' ranks and final numbers (m_entrees).
    bool ordonne();

    quorix::ClassesCaracteres m_classes;

    int32_t m_nbItems = 0;
    int32_t m_nbArticles = 0;
    int32_t m_nbMots = 0;
    int32_t m_nbFormes = 0, m_nbPonct = 0, m_nbCles = 0, m_nbContenus = 0;
    int32_t m_nbHapax = 0, m_freqMax = 0;
    bool m_finLigneVue = false;
    bool m_clesCorrectes = true;
    bool m_cleMalFormee = false;
    int32_t m_pasProgression = 700;
    int m_nbFils = 1;
    int32_t m_tempsSecondes = 0;

    // The tokenizers, a thread each, and the parts in text order, each with the tokens' numbers
    // in its tokenizer's dictionary, then in the merged one.
    std::vector<std::unique_ptr<quorix::Decoupeur>> m_decoupeurs;
    std::vector<std::unique_ptr<quorix::Morceau>> m_morceaux;
    std::unique_ptr<quorix::ZoneNumeros> m_zone;  // the parts' numbers
    // Every distinct token of the text, once the tokenizers' dictionaries are merged.
    std::unique_ptr<quorix::FusionDictionnaires> m_fusion;
    quorix::EntreesDic m_entrees;

    QString m_cheminTexte, m_cheminSansExtension, m_repBase, m_nomBase;
    QString m_separateurs, m_delimsFixes, m_delimsPonct, m_delimsSections;
    bool m_repertoireCree = false;
    int m_codeDossier = 0;  // errno of the base folder's creation
    bool m_sansMot = false;
    quorix::EchecFichier m_echec;
    std::unique_ptr<quorix::TravailBase> m_travail;  // while Segmente runs
    std::unique_ptr<quorix::EquipeFils> m_equipe;   // the same
    std::thread m_retrait;  // removes the replaced files; joined before the next run and at the end
    bool m_drapeau = false;
    QElapsedTimer m_debut;
    quorix::ControleTexte m_controle;
    const InterfaceMessages* m_messages = nullptr;
};
