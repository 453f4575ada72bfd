#pragma once
// Memory straight from the system for the large work arrays of one computation: zero until
// written, handed out page by page as it is first written (a room below a huge page all at
// once), in huge pages where the system gives them, and grown without copying. Where a page
// written for the first time costs more than the kilobytes of text a tokenizer reads meanwhile,
// large arrays come from here.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace quorix {

class Memoire {
public:
    Memoire() = default;
    ~Memoire() { libere(); }
    Memoire(const Memoire&) = delete;
    Memoire& operator=(const Memoire&) = delete;
    Memoire(Memoire&& autre) noexcept;
    Memoire& operator=(Memoire&& autre) noexcept;

    // How a room of small pages gets them: all at once, for one that is written soon and whole
    // (a buffer, a table), or each as it is first written, for one of which little may be used.
    enum class Pages { Faites, AuBesoin };
    // Room for at least `octets` bytes, what they held kept; std::bad_alloc when the system has
    // none, as for any container.
    void reserve(size_t octets, Pages pages = Pages::Faites);
    // Called by reserve before it asks the system; tests make it throw std::bad_alloc. Unset:
    // nothing is called.
    static inline std::function<void(size_t octets)> AvantReserve;
    void* donnees() const { return m_p; }
    size_t capacite() const { return m_taille; }
    // Back to the system; the next reserve starts from zeros again.
    void libere();
    // The whole pages within bytes [debut, fin) back to the system: they read as zeros after.
    void rends(size_t debut, size_t fin);
    // The pages of those bytes of a room made now, their contents kept, on the calling thread;
    // where the system cannot, they come as they are first written.
    static void fais(void* debut, size_t octets);
    // The system's huge page, in which a room of at least as much is handed out.
    static constexpr size_t kGrandePage = size_t(2) << 20;

private:
    void* m_p = nullptr;
    size_t m_taille = 0;
};

// A growing array of plain values in such memory. Values past the size hold what was last
// written there, zero when nothing was.
template <typename T>
class Suite {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    Suite() = default;
    Suite(Suite&& autre) noexcept : m_memoire(std::move(autre.m_memoire)), m_taille(std::exchange(autre.m_taille, 0)) {}
    Suite& operator=(Suite&& autre) noexcept
    {
        m_memoire = std::move(autre.m_memoire);
        m_taille = std::exchange(autre.m_taille, 0);
        return *this;
    }

    T* data() { return static_cast<T*>(m_memoire.donnees()); }
    const T* data() const { return static_cast<const T*>(m_memoire.donnees()); }
    size_t size() const { return m_taille; }
    bool empty() const { return m_taille == 0; }
    T* begin() { return data(); }
    T* end() { return data() + m_taille; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_taille; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }

    void reserve(size_t n, Memoire::Pages pages = Memoire::Pages::Faites)
    {
        if (n * sizeof(T) > m_memoire.capacite())
            m_memoire.reserve(n * sizeof(T), pages);
    }
    void resize(size_t n)
    {
        reserve(n);
        m_taille = n;
    }
    void push_back(const T& v)
    {
        if ((m_taille + 1) * sizeof(T) > m_memoire.capacite())
            m_memoire.reserve(2 * (m_taille + 1) * sizeof(T));
        data()[m_taille++] = v;
    }
    // n values from v on, after the others.
    void ajoute(const T* v, size_t n)
    {
        if (n == 0)
            return;
        if ((m_taille + n) * sizeof(T) > m_memoire.capacite())
            m_memoire.reserve(std::max(2 * m_taille, m_taille + n) * sizeof(T));
        std::memcpy(data() + m_taille, v, n * sizeof(T));
        m_taille += n;
    }
    void clear() { m_taille = 0; }
    void libere()
    {
        m_memoire.libere();
        m_taille = 0;
    }
    // The whole pages of values [debut, fin) back to the system; they read as zeros after.
    void rends(size_t debut, size_t fin) { m_memoire.rends(debut * sizeof(T), fin * sizeof(T)); }
    // Its memory, for another holder; the suite is left empty.
    Memoire cede()
    {
        m_taille = 0;
        return std::move(m_memoire);
    }

private:
    Memoire m_memoire;
    size_t m_taille = 0;
};

// The work areas a base keeps for one kind of computation (anything with a verrou()): the
// computation borrows them, or works in areas of its own while another one holds them.
template <typename Aires>
class Emprunt {
public:
    explicit Emprunt(Aires* partagees)
    {
        if (partagees)
            m_garde = std::unique_lock(partagees->verrou(), std::try_to_lock);
        if (m_garde.owns_lock()) {
            m_aires = partagees;
        } else {
            m_propres = std::make_unique<Aires>();
            m_aires = m_propres.get();
        }
    }
    Aires& operator*() const { return *m_aires; }
    Aires* operator->() const { return m_aires; }

private:
    std::unique_ptr<Aires> m_propres;
    std::unique_lock<std::mutex> m_garde;
    Aires* m_aires = nullptr;
};

}  // namespace quorix
