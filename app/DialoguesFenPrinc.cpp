/*
 * Answers the windows' dialogs and message boxes from a table of replaceable functions, with the
 * base class behind each function left empty. The table is held by reference and consulted at
 * every call, so a function set later takes effect at once, and the table must outlive this
 * object. Replacements receive fewer arguments than the standard boxes; a parent widget is never
 * passed on.
 */
#include "DialoguesFenPrinc.h"

int DialoguesUtilisateurFenPrinc::ExecuteDialogue(QDialog& dialogue)
{
    // The function is tested first because calling an empty std::function throws
    // std::bad_function_call.
    return m_dialogues.ExecuteDialogue ? m_dialogues.ExecuteDialogue(dialogue)
                                       : DialoguesUtilisateur::ExecuteDialogue(dialogue);
}

QColor DialoguesUtilisateurFenPrinc::ChoixCouleur(QWidget* parent, const QColor& depart)
{
    return m_dialogues.ChoixCouleur ? m_dialogues.ChoixCouleur(depart)
                                    : DialoguesUtilisateur::ChoixCouleur(parent, depart);
}

QString DialoguesUtilisateurFenPrinc::ChoixDossier(QWidget* parent, const QString& titre, const QString& depart)
{
    return m_dialogues.ChoixDossier ? m_dialogues.ChoixDossier(titre, depart)
                                    : DialoguesUtilisateur::ChoixDossier(parent, titre, depart);
}

QString DialoguesUtilisateurFenPrinc::ChoixFichierEnregistrement(QWidget* parent, const QString& titre,
                                                                 const QString& propose, const QString& filtre,
                                                                 const QString& suffixe)
{
    // The title and the suffix stop here: a replacement's path is returned just as it gives it,
    // with no suffix added.
    return m_dialogues.ChoixFichierEnregistrement
               ? m_dialogues.ChoixFichierEnregistrement(propose, filtre)
               : DialoguesUtilisateur::ChoixFichierEnregistrement(parent, titre, propose, filtre, suffixe);
}

QString DialoguesUtilisateurFenPrinc::ChoixFichierOuverture(QWidget* parent, const QString& titre,
                                                            const QString& depart, const QString& filtre)
{
    if (m_dialogues.ChoixFichierOuverture)
        return m_dialogues.ChoixFichierOuverture(depart, filtre);
    return DialoguesUtilisateur::ChoixFichierOuverture(parent, titre, depart, filtre);
}

void DialoguesUtilisateurFenPrinc::BoiteMessage(QWidget* parent, const QString& titre, const QString& texte,
                                                Boite genre)
{
    // The kind is reduced to a flag: Boite::Information gives false and every other kind true, so
    // a replacement cannot tell those others apart.
    if (m_dialogues.BoiteMessage)
        m_dialogues.BoiteMessage(texte, genre != Boite::Information);
    else
        DialoguesUtilisateur::BoiteMessage(parent, titre, texte, genre);
}

bool DialoguesUtilisateurFenPrinc::Question(QWidget* parent, const QString& titre, const QString& texte)
{
    return m_dialogues.Question ? m_dialogues.Question(texte) : DialoguesUtilisateur::Question(parent, titre, texte);
}

bool DialoguesUtilisateurFenPrinc::OuvreFichier(const QString& chemin)
{
    return m_dialogues.OuvreFichier ? m_dialogues.OuvreFichier(chemin) : DialoguesUtilisateur::OuvreFichier(chemin);
}

void DialoguesUtilisateurFenPrinc::Bip()
{
    if (m_dialogues.Bip)
        m_dialogues.Bip();
    else
        DialoguesUtilisateur::Bip();
}
