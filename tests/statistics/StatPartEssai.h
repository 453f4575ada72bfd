/*
 * Lets a test open a real TFenStatPart over a small corpus without the main window. Ouvre builds
 * the base from a string of tokens, cuts it on key k, stores the host in the fixture and hands it
 * to the new window. Whatever the window then asks of its surroundings reaches HoteStatPartEssai,
 * which passes it to the function a test has set or answers with a neutral value. Message boxes
 * end up in a list of strings, so a test can read what the user would have been told.
 */
#pragma once
// What the partition window's tests share: the application, messages that name themselves, a
// base of tokens with its partition on key k, and a window on it whose host records calls.

#include "../DialoguesEssai.h"
#include "../base/BaseEssai.h"
#include "../shell/AppEssai.h"

#include "Corpus.h"
#include "HoteStatPart.h"
#include "InterfaceMessages.h"
#include "Partition.h"
#include "Rapport.h"
#include "TFenStatPart.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace essai {

// Message n in variant v reads "[n/v]".
class MessagesNommes : public InterfaceMessages {
public:
    // Message 98 in variant 0 reads "[98/0]", so a test can tell which message was used without
    // depending on its wording.
    QString RetourneMessage(int32_t n, int32_t v) const override { return QStringLiteral("[%1/%2]").arg(n).arg(v); }
};

// A host whose calls a test sets one by one; an empty function does nothing.
struct HoteStatPartEssai : HoteStatPart {
    QString policeResultats = QStringLiteral("Arial Unicode MS");
    int32_t taillePoliceResultats = 12;
    TCouleur couleurTresse = CouleurRGB(0, 0, 255);
    std::function<void(int32_t page, int32_t onglet)> afficheFiche;
    std::function<void()> specificites;
    std::function<void(const std::vector<std::pair<int32_t, int32_t>>&)> afficheIntervallesCarte;
    std::function<void()> afficheVentilation;
    std::function<void(const std::vector<int32_t>&)> fixeFormesCourantes;
    std::function<void(const std::vector<int32_t>&)> fixeSegmentsCourants;
    std::function<void()> concordanceFormes;
    std::function<void()> concordanceSegments;
    std::function<QStringList()> listeNomsPartitions;
    std::function<void(const QString& partition)> ventilationSelectionDictionnaire;
    std::function<void()> carteSectionsTermesCourants;
    std::function<void(int32_t partie)> extraitPartie;
    std::function<QString()> dossierTxtRecod;
    std::function<QString()> dossierOutils;
    std::function<QString(const QString& filtre)> choixFichierListe;
    // Receives what the window reports through Signale. Ouvre sets this one itself, replacing any
    // function the caller gave.
    std::function<void(const QString& texte, bool erreur)> boiteMessage;
    std::function<void(TCouleur)> fixeCouleurTresse;
    std::function<void(int32_t)> avanceJauge;
    // Not owned, like the other raw pointers here: whoever sets it keeps the object alive as long
    // as the window may ask for it.
    Partition* partitionCourante = nullptr;
    // The registry whose first base the windows work on, the parts a group window is handed and
    // the report: none until a test gives them.
    const Corpus* registre = nullptr;
    // Mutable because HotesGroupe is const in the interface yet hands out a reference that can be
    // modified.
    mutable AvecDialogues<HoteListe> hotesGroupe;
    Rapport* rapport = nullptr;
    int32_t compteurRapport = 0;
    // Null: the standard boxes and dialogs.
    DialoguesUtilisateur* utilisateur = nullptr;
    DialoguesUtilisateur standard;

    QString PoliceResultats() const override { return policeResultats; }
    int32_t TaillePoliceResultats() const override { return taillePoliceResultats; }
    void AfficheFiche(int32_t page, int32_t onglet) override { appelle(afficheFiche, page, onglet); }
    void Specificites() override { appelle(specificites); }
    void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& i) override
    {
        appelle(afficheIntervallesCarte, i);
    }
    void AfficheVentilation() override { appelle(afficheVentilation); }
    void FixeFormesCourantes(const std::vector<int32_t>& f) override { appelle(fixeFormesCourantes, f); }
    void FixeSegmentsCourants(const std::vector<int32_t>& s) override { appelle(fixeSegmentsCourants, s); }
    void ConcordanceFormes() override { appelle(concordanceFormes); }
    void ConcordanceSegments() override { appelle(concordanceSegments); }
    // The calls that return a value test their function themselves, since appelle returns nothing
    // and calling an empty std::function throws. Unset, they answer with an empty list or string.
    QStringList ListeNomsPartitions() const override
    {
        return listeNomsPartitions ? listeNomsPartitions() : QStringList();
    }
    void VentilationSelectionDictionnaire(const QString& p) override { appelle(ventilationSelectionDictionnaire, p); }
    void CarteSectionsTermesCourants() override { appelle(carteSectionsTermesCourants); }
    void ExtraitPartie(int32_t partie) override { appelle(extraitPartie, partie); }
    QString DossierTxtRecod() const override { return dossierTxtRecod ? dossierTxtRecod() : QString(); }
    QString DossierOutils() const override { return dossierOutils ? dossierOutils() : QString(); }
    QString ChoixFichierListe(const QString& filtre) override
    {
        return choixFichierListe ? choixFichierListe(filtre) : QString();
    }
    void Signale(const QString& texte, bool erreur) override { appelle(boiteMessage, texte, erreur); }
    TCouleur CouleurTresse() const override { return couleurTresse; }
    void FixeCouleurTresse(TCouleur c) override { appelle(fixeCouleurTresse, c); }
    void AvanceJauge(int32_t n) override { appelle(avanceJauge, n); }
    Partition* PartitionCourante() const override { return partitionCourante; }
    // Gives the registry's first base, or null when there is no registry or it holds no base yet;
    // calling front on an empty list would be undefined.
    baseQuorix14* BaseCorpus() const override
    {
        return registre && !registre->Bases.empty() ? registre->Bases.front() : nullptr;
    }
    HoteListe& HotesGroupe() const override { return hotesGroupe; }
    Rapport* RapportOuvert() const override { return rapport; }
    int32_t CompteurRapport() const override { return compteurRapport; }
    // Gives the current number and then advances: from 0, the first call returns 0 and
    // CompteurRapport then reads 1.
    int32_t PrendNumeroRapport() override { return compteurRapport++; }
    DialoguesUtilisateur& Utilisateur() override { return utilisateur ? *utilisateur : standard; }

private:
    template <typename F, typename... A>
    static void appelle(const F& f, A&&... a)
    {
        if (f)
            f(std::forward<A>(a)...);
    }
};

class StatPartTest : public TestFrancais {
protected:
    // The application comes first, because Qt needs one before any widget is created.
    void SetUp() override
    {
        AppEssai();
        TestFrancais::SetUp();
    }
    // Goes from user to used: the window works on the partition, and the partition was built from
    // a raw pointer to the base. Freeing the base first would leave both with a dangling pointer.
    void TearDown() override
    {
        fen.reset();
        partition.reset();
        base.reset();
        TestFrancais::TearDown();
    }

    // The tokens must contain a key k, since its entry "@k" is looked up to cut the parts. The
    // fixture keeps both objects, and the returned reference is valid until TearDown.
    Partition& Partitionne(const QString& tokens)
    {
        base = std::make_unique<BaseEssai>(tokens);
        partition = std::make_unique<Partition>(base->base.get(), base->num(QStringLiteral("@k")));
        return *partition;
    }

    // A window on the partition; its host keeps the boxes it shows and the calls it gets, and
    // its dialogs are answered by `utilisateur`.
    TFenStatPart& Ouvre(const QString& tokens, HoteStatPartEssai hote = {})
    {
        Partitionne(tokens);
        // Errors are marked with a leading "!", so the text alone tells an error box from an
        // ordinary one.
        hote.boiteMessage = [this](const QString& t, bool erreur) { boites << (erreur ? u'!' + t : t); };
        hote.utilisateur = &utilisateur;
        fen.reset();
        // The window is given the fixture's copy because the parameter dies when this method
        // returns. Functions and pointers set on the argument travel with it, but later changes to
        // the caller's own object have no effect; change hoteFenetre instead.
        hoteFenetre = std::move(hote);
        fen = std::make_unique<TFenStatPart>(nullptr, QStringLiteral("Arial"), 2, CouleurRGB(200, 220, 240), &messages,
                                             partition.get(), hoteFenetre);
        fen->resize(1000, 600);
        return *fen;
    }

    MessagesNommes messages;
    DialoguesEssai utilisateur;
    // The host of the window Ouvre makes; it outlives the window.
    HoteStatPartEssai hoteFenetre;
    // Declared from used to user, so that even the automatic destruction, which runs in reverse,
    // frees the window before the partition and the partition before the base.
    std::unique_ptr<BaseEssai> base;
    std::unique_ptr<Partition> partition;
    std::unique_ptr<TFenStatPart> fen;
    QStringList boites;
};

}  // namespace essai
