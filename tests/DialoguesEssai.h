#pragma once
// The user's side answered by a test: modal dialogs by their type, and the choices, boxes and
// beeps by functions that record or answer them. What a test leaves unanswered is the standard
// box or dialog.

#include "DialoguesUtilisateur.h"

#include <QDialog>

#include <functional>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace essai {

// Modal dialogs answered by their type: the answer given for the dialog's type, else `autres`
// (the dialog shown for real when it is empty).
class ReponsesDialogues {
public:
    // The answer to every dialog of type D, in place of the one given before. An answer that
    // returns nothing leaves the dialog's own result.
    template <class D, class F>
    void Pour(F reponse)
    {
        Oublie<D>();
        m_reponses.push_back({std::type_index(typeid(D)),
                              [](const QDialog& d) { return dynamic_cast<const D*>(&d) != nullptr; },
                              [reponse](QDialog& d) mutable {
                                  D& typee = dynamic_cast<D&>(d);
                                  if constexpr (std::is_void_v<std::invoke_result_t<F&, D&>>) {
                                      reponse(typee);
                                      return d.result();
                                  } else {
                                      return int(reponse(typee));
                                  }
                              }});
    }
    template <class D>
    void Oublie()
    {
        std::erase_if(m_reponses, [](const Reponse& r) { return r.type == std::type_index(typeid(D)); });
    }

    int operator()(QDialog& dialogue) const
    {
        for (const Reponse& r : m_reponses)
            if (r.est(dialogue))
                return r.repond(dialogue);
        if (autres)
            return autres(dialogue);
        DialoguesUtilisateur standard;
        return standard.ExecuteDialogue(dialogue);
    }

    std::function<int(QDialog&)> autres;

private:
    struct Reponse {
        std::type_index type;
        bool (*est)(const QDialog&);
        std::function<int(QDialog&)> repond;
    };
    std::vector<Reponse> m_reponses;
};

// A window's user side for a test that makes the window itself; an empty function is the
// standard box or dialog.
class DialoguesEssai : public DialoguesUtilisateur {
public:
    ReponsesDialogues modaux;
    std::function<QColor(const QColor& depart)> couleur;
    std::function<QString(const QString& titre, const QString& depart)> dossier;
    std::function<QString(const QString& depart, const QString& filtre)> ouverture;
    std::function<QString(const QString& propose, const QString& filtre)> enregistrement;
    std::function<void(const QString& texte, bool erreur)> boite;
    std::function<bool(const QString& texte)> question;
    std::function<bool(const QString& chemin)> ouvre;
    std::function<void()> bip;

    int ExecuteDialogue(QDialog& dialogue) override { return modaux(dialogue); }
    QColor ChoixCouleur(QWidget* parent, const QColor& depart) override
    {
        return couleur ? couleur(depart) : DialoguesUtilisateur::ChoixCouleur(parent, depart);
    }
    QString ChoixDossier(QWidget* parent, const QString& titre, const QString& depart) override
    {
        return dossier ? dossier(titre, depart) : DialoguesUtilisateur::ChoixDossier(parent, titre, depart);
    }
    QString ChoixFichierOuverture(QWidget* parent, const QString& titre, const QString& depart,
                                  const QString& filtre) override
    {
        return ouverture ? ouverture(depart, filtre)
                         : DialoguesUtilisateur::ChoixFichierOuverture(parent, titre, depart, filtre);
    }
    QString ChoixFichierEnregistrement(QWidget* parent, const QString& titre, const QString& propose,
                                       const QString& filtre, const QString& suffixe) override
    {
        return enregistrement ? enregistrement(propose, filtre)
                              : DialoguesUtilisateur::ChoixFichierEnregistrement(parent, titre, propose, filtre, suffixe);
    }
    void BoiteMessage(QWidget* parent, const QString& titre, const QString& texte, Boite genre) override
    {
        if (boite)
            boite(texte, genre != Boite::Information);
        else
            DialoguesUtilisateur::BoiteMessage(parent, titre, texte, genre);
    }
    bool Question(QWidget* parent, const QString& titre, const QString& texte) override
    {
        return question ? question(texte) : DialoguesUtilisateur::Question(parent, titre, texte);
    }
    bool OuvreFichier(const QString& chemin) override
    {
        return ouvre ? ouvre(chemin) : DialoguesUtilisateur::OuvreFichier(chemin);
    }
    void Bip() override
    {
        if (bip)
            bip();
        else
            DialoguesUtilisateur::Bip();
    }
};

// A window's host H whose boxes and dialogs are answered by `utilisateur`; what H leaves to its
// defaults does nothing.
template <class H>
class AvecDialogues : public H {
public:
    DialoguesEssai utilisateur;
    DialoguesUtilisateur& Utilisateur() override { return utilisateur; }
};

}  // namespace essai
