#pragma once
// What the hosts over the main window's records share. A window's report and the numbers of its
// elements are the session's, so that every window of a kind counts its elements in one sequence
// over the run; the terms a window names current, its group's name and its user's side are the
// command host's.

#include "HoteCommandes.h"
#include "SessionCorpus.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

template <class Interface>
class RapportDeSession : public Interface {
public:
    Rapport* RapportCourant() const override { return m_session.RapportCourant(); }
    int32_t PrendNumero(const QString& genre) override { return m_session.PrendNumero(genre); }
    int32_t NumerosPris(const QString& genre) const override { return m_session.NumerosPris(genre); }

protected:
    explicit RapportDeSession(SessionCorpus& session) : m_session(session) {}

    SessionCorpus& m_session;
};

template <class Interface>
class HoteSurCommandes : public RapportDeSession<Interface> {
public:
    void FixeNomSelection(const QString& nom) override { m_hote.FixeNomSelection(nom); }
    void FixeFormesCourantes(const std::vector<int32_t>& formes) override { m_hote.FixeFormesCourantes(formes); }
    QStringList ListeNomsPartitions() const override { return m_hote.ListeNomsPartitions(); }
    DialoguesUtilisateur& Utilisateur() override { return m_hote.Utilisateur(); }

protected:
    HoteSurCommandes(HoteCommandes& hote, SessionCorpus& session) : RapportDeSession<Interface>(session), m_hote(hote) {}

    HoteCommandes& m_hote;
};
