#include "Memoire.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <new>
#include <utility>

namespace quorix {

namespace {

// Huge pages are this size: a room of one or more is taken in whole ones, so that the system can
// use them; a smaller one in small pages, of which only those written are cleared (a huge page is
// cleared whole when first written, which on a virtual machine costs as much as the 512 small
// pages it holds, and every thread's buffers would pay for it).
constexpr size_t kGrandePage = Memoire::kGrandePage, kPage = 4096;
// A room whose pages come as they are written costs only its addresses: it takes at least this
// many, so that it seldom grows. A room that grows is moved, and every core that runs one of the
// process's threads must then forget the pages it had, each stopped in turn.
constexpr size_t kAuBesoinMin = size_t(256) << 10;

size_t arrondi(size_t octets)
{
    const size_t unite = octets >= kGrandePage ? kGrandePage : kPage;
    return (octets + unite - 1) / unite * unite;
}

}  // namespace

Memoire::Memoire(Memoire&& autre) noexcept
    : m_p(std::exchange(autre.m_p, nullptr)), m_taille(std::exchange(autre.m_taille, 0))
{
}

Memoire& Memoire::operator=(Memoire&& autre) noexcept
{
    if (this != &autre) {
        libere();
        m_p = std::exchange(autre.m_p, nullptr);
        m_taille = std::exchange(autre.m_taille, 0);
    }
    return *this;
}

void Memoire::reserve(size_t octets, Pages pages)
{
    if (octets <= m_taille)
        return;
    if (AvantReserve)
        AvantReserve(octets);
    const size_t taille = arrondi(pages == Pages::AuBesoin ? std::max(octets, kAuBesoinMin) : octets);
    // The pages already written move with the mapping; the others stay unwritten. A room of
    // small pages that becomes one of huge pages is copied instead (64 kB at most): moved, it
    // would lie across the first huge page, which the system would then hand out page by page.
    const bool copie = m_p && m_taille < kGrandePage && taille >= kGrandePage;
    void* p = m_p && !copie
                  ? mremap(m_p, m_taille, taille, MREMAP_MAYMOVE)
                  : mmap(nullptr, taille, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    if (taille >= kGrandePage)
        madvise(p, taille, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // A room of small pages written soon and whole (a buffer, a table) has its new pages made in
    // one call rather than by a fault each, which on a virtual machine is a trip through the
    // hypervisor. A huge page takes one fault, on the thread that writes it. Where the system
    // cannot, the pages come one by one as before.
    const size_t deja = copie || !m_p ? 0 : m_taille;
    if (taille < kGrandePage && pages == Pages::Faites)
        madvise(static_cast<char*>(p) + deja, taille - deja, MADV_POPULATE_WRITE);
#endif
    if (copie) {
        std::memcpy(p, m_p, m_taille);
        munmap(m_p, m_taille);
    }
    m_p = p;
    m_taille = taille;
}

void Memoire::libere()
{
    if (m_p)
        munmap(m_p, m_taille);
    m_p = nullptr;
    m_taille = 0;
}

void Memoire::rends(size_t debut, size_t fin)
{
    fin = std::min(fin, m_taille) / kPage * kPage;
    debut = (debut + kPage - 1) / kPage * kPage;
    if (m_p && debut < fin)
        madvise(static_cast<char*>(m_p) + debut, fin - debut, MADV_DONTNEED);
}

void Memoire::fais([[maybe_unused]] void* debut, [[maybe_unused]] size_t octets)
{
#ifdef MADV_POPULATE_WRITE
    // madvise takes a page-aligned start.
    const auto a = reinterpret_cast<uintptr_t>(debut) / kPage * kPage;
    const auto b = reinterpret_cast<uintptr_t>(debut) + octets;
    if (b > a)
        madvise(reinterpret_cast<void*>(a), b - a, MADV_POPULATE_WRITE);
#endif
}

}  // namespace quorix
