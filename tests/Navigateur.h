#pragma once
// What a real browser shows of a local page: the DOM that headless Chromium builds from it, and a
// browser kept open through its DevTools pipe, in which pages are opened one after another, timed
// until they are drawn, and questioned about their layout.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace essai {

inline QString Chromium()
{
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

// The flags under which Chromium runs here, headless and without reaching the network.
inline QStringList DrapeauxChromium(const QString& profil)
{
    return {QStringLiteral("--headless"),
            QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"),
            QStringLiteral("--disable-quic"),
            QStringLiteral("--no-first-run"),
            QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"),
            QStringLiteral("--disable-sync"),
            QStringLiteral("--user-data-dir=") + profil};
}

// The rendered DOM of the page; "" when the browser did not run, with the reason in `erreur`.
inline QString RenduNavigateur(const QString& page, QString* erreur = nullptr)
{
    const QString programme = Chromium();
    QTemporaryDir profil;  // a fresh profile: nothing of an earlier run is reused
    if (programme.isEmpty() || !profil.isValid()) {
        if (erreur)
            *erreur = QStringLiteral("chromium (Debian package chromium) is needed");
        return QString();
    }
    QProcess p;
    p.start(programme, DrapeauxChromium(profil.path())
                           << QStringLiteral("--dump-dom") << QUrl::fromLocalFile(page).toString());
    // A guard against a browser that never returns, not a measure of speed.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        if (erreur)
            *erreur = QStringLiteral("chromium failed on ") + page + QStringLiteral(": ")
                      + QString::fromUtf8(p.readAllStandardError().right(2000));
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One headless Chromium with one tab, driven through the DevTools protocol on its pipe (the
// browser reads commands on its descriptor 3 and answers on 4, messages ended by a NUL byte).
class SessionNavigateur {
public:
    explicit SessionNavigateur(int largeur = 1280, int hauteur = 800)
    {
        const QString programme = Chromium();
        if (programme.isEmpty() || !m_profil.isValid()) {
            echec(QStringLiteral("chromium (Debian package chromium) is needed"));
            return;
        }
        int versNavigateur[2], depuisNavigateur[2];
        if (pipe(versNavigateur) != 0 || pipe(depuisNavigateur) != 0) {
            echec(QStringLiteral("no pipe"));
            return;
        }
        // Out of the way of the descriptors the child is given.
        const auto haut = [](int& fd) {
            const int copie = fcntl(fd, F_DUPFD_CLOEXEC, 10);
            close(fd);
            fd = copie;
        };
        for (int* fd : {&versNavigateur[0], &versNavigateur[1], &depuisNavigateur[0], &depuisNavigateur[1]})
            haut(*fd);
        QStringList arguments = DrapeauxChromium(m_profil.path());
        arguments << QStringLiteral("--remote-debugging-pipe")
                  << QStringLiteral("--window-size=%1,%2").arg(largeur).arg(hauteur) << QStringLiteral("about:blank");
        std::vector<std::string> textes{programme.toStdString()};
        for (const QString& a : arguments)
            textes.push_back(a.toStdString());
        std::vector<char*> argv;
        for (std::string& t : textes)
            argv.push_back(t.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, versNavigateur[0], 3);
        posix_spawn_file_actions_adddup2(&actions, depuisNavigateur[1], 4);
        const int r = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(versNavigateur[0]);
        close(depuisNavigateur[1]);
        m_ecriture = versNavigateur[1];
        m_lecture = depuisNavigateur[0];
        if (r != 0) {
            m_pid = -1;
            echec(QStringLiteral("chromium could not be started"));
            return;
        }
        const QJsonObject cibles = commande(QStringLiteral("Target.getTargets"), {}, false);
        QString cible;
        for (const QJsonValue& c : cibles.value(QStringLiteral("targetInfos")).toArray())
            if (c[QStringLiteral("type")].toString() == QStringLiteral("page"))
                cible = c[QStringLiteral("targetId")].toString();
        if (cible.isEmpty()) {
            echec(QStringLiteral("chromium shows no tab: ") + m_erreur);
            return;
        }
        m_session = commande(QStringLiteral("Target.attachToTarget"),
                             {{QStringLiteral("targetId"), cible}, {QStringLiteral("flatten"), true}}, false)
                        .value(QStringLiteral("sessionId"))
                        .toString();
        if (m_session.isEmpty()) {
            echec(QStringLiteral("no session: ") + m_erreur);
            return;
        }
        commande(QStringLiteral("Page.enable"));
        m_ok = m_erreur.isEmpty();
    }
    ~SessionNavigateur()
    {
        if (m_ok)
            envoie(QStringLiteral("Browser.close"), {}, false);
        if (m_ecriture >= 0)
            close(m_ecriture);
        if (m_lecture >= 0)
            close(m_lecture);
        if (m_pid > 0) {
            // A little time to close, then the browser this session started is stopped.
            for (int i = 0; i < 100 && waitpid(m_pid, nullptr, WNOHANG) == 0; ++i)
                usleep(50000);
            if (waitpid(m_pid, nullptr, WNOHANG) == 0) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
            }
        }
    }
    SessionNavigateur(const SessionNavigateur&) = delete;
    SessionNavigateur& operator=(const SessionNavigateur&) = delete;

    bool ok() const { return m_ok; }
    QString erreur() const { return m_erreur; }

    // Opens the page in the tab and waits until it is loaded and a picture of it was taken, which
    // lays out and paints what the window shows; `secondes`: the time from the request to the
    // picture. False when the page does not come within the guard time.
    bool Ouvre(const QString& page, double* secondes = nullptr)
    {
        if (!m_ok)
            return false;
        QElapsedTimer chrono;
        chrono.start();
        m_evenements.clear();
        if (commande(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), QUrl::fromLocalFile(page).toString()}})
                .contains(QStringLiteral("errorText")))
            return false;
        if (!attendEvenement(QStringLiteral("Page.loadEventFired")))
            return false;
        if (commande(QStringLiteral("Page.captureScreenshot")).value(QStringLiteral("data")).toString().isEmpty())
            return false;
        if (secondes)
            *secondes = double(chrono.nsecsElapsed()) * 1e-9;
        return true;
    }

    // The value of a JavaScript expression in the page shown (a JSON value).
    QJsonValue Evalue(const QString& expression)
    {
        const QJsonObject r = commande(QStringLiteral("Runtime.evaluate"), {{QStringLiteral("expression"), expression},
                                                                          {QStringLiteral("returnByValue"), true}});
        if (r.contains(QStringLiteral("exceptionDetails")))
            m_erreur = QJsonDocument(r.value(QStringLiteral("exceptionDetails")).toObject()).toJson();
        return r.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
    }

    // The processor seconds the browser's page processes have used so far, all together.
    double TempsProcesseurPages()
    {
        double total = 0;
        const QJsonObject r = commande(QStringLiteral("SystemInfo.getProcessInfo"), {}, false);
        for (const QJsonValue& p : r.value(QStringLiteral("processInfo")).toArray())
            if (p[QStringLiteral("type")].toString() == QStringLiteral("renderer"))
                total += p[QStringLiteral("cpuTime")].toDouble();
        return total;
    }

private:
    void echec(const QString& raison)
    {
        m_erreur = raison;
        m_ok = false;
    }

    int envoie(const QString& methode, const QJsonObject& parametres, bool session)
    {
        QJsonObject m{{QStringLiteral("id"), ++m_numero}, {QStringLiteral("method"), methode},
                      {QStringLiteral("params"), parametres}};
        if (session)
            m.insert(QStringLiteral("sessionId"), m_session);
        const QByteArray octets = QJsonDocument(m).toJson(QJsonDocument::Compact) + '\0';
        for (qsizetype fait = 0; fait < octets.size();) {
            const ssize_t n = write(m_ecriture, octets.constData() + fait, size_t(octets.size() - fait));
            if (n <= 0) {
                m_erreur = QStringLiteral("the browser stopped reading");
                return -1;
            }
            fait += n;
        }
        return m_numero;
    }

    // The next message, or an empty object when none comes within the guard time.
    QJsonObject recoit()
    {
        // A guard against a browser that never answers, not a measure of speed.
        constexpr int kGardeMs = 600000;
        QElapsedTimer attente;
        attente.start();
        for (;;) {
            const qsizetype fin = m_tampon.indexOf('\0');
            if (fin >= 0) {
                const QJsonObject m = QJsonDocument::fromJson(m_tampon.left(fin)).object();
                m_tampon.remove(0, fin + 1);
                return m;
            }
            pollfd p{m_lecture, POLLIN, 0};
            const int reste = int(std::max<qint64>(0, kGardeMs - attente.elapsed()));
            if (reste == 0 || poll(&p, 1, reste) <= 0) {
                m_erreur = QStringLiteral("the browser does not answer");
                return {};
            }
            char bloc[65536];
            const ssize_t n = read(m_lecture, bloc, sizeof bloc);
            if (n <= 0) {
                m_erreur = QStringLiteral("the browser closed its pipe");
                return {};
            }
            m_tampon.append(bloc, n);
        }
    }

    QJsonObject commande(const QString& methode, const QJsonObject& parametres = {}, bool session = true)
    {
        const int numero = envoie(methode, parametres, session);
        if (numero < 0)
            return {};
        for (;;) {
            const QJsonObject m = recoit();
            if (m.isEmpty())
                return {};
            if (m.value(QStringLiteral("id")).toInt() == numero) {
                if (m.contains(QStringLiteral("error")))
                    m_erreur = methode + QStringLiteral(": ")
                               + m.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
                return m.value(QStringLiteral("result")).toObject();
            }
            if (m.contains(QStringLiteral("method")))
                m_evenements.push_back(m.value(QStringLiteral("method")).toString());
        }
    }

    bool attendEvenement(const QString& methode)
    {
        for (;;) {
            const auto vu = std::find(m_evenements.begin(), m_evenements.end(), methode);
            if (vu != m_evenements.end()) {
                m_evenements.erase(m_evenements.begin(), vu + 1);
                return true;
            }
            const QJsonObject m = recoit();
            if (m.isEmpty())
                return false;
            if (m.contains(QStringLiteral("method")))
                m_evenements.push_back(m.value(QStringLiteral("method")).toString());
        }
    }

    QTemporaryDir m_profil;  // a fresh profile: nothing of an earlier run is reused
    pid_t m_pid = -1;
    int m_ecriture = -1, m_lecture = -1;
    int m_numero = 0;
    QString m_session, m_erreur;
    QByteArray m_tampon;
    std::deque<QString> m_evenements;
    bool m_ok = false;
};

}  // namespace essai
