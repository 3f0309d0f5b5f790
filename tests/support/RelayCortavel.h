/*
 * Copies bytes both ways between each accepted client and a server connection of its own, all in
 * one thread. The constructor listens on a free loopback port and starts laco, which alone adds,
 * closes and removes pairs until the destructor stops it. cortar runs in the caller's thread: it
 * shuts the sockets down and waits on soltos_ while laco closes them. The mutex m_ guards pares_,
 * the list both threads use.
 */
#pragma once
// A TCP relay between the client and the stand-in server that can cut every session it carries
// at once without a word to the client (no closing message from the server), as a network
// failure or a server that vanished leave a session: the client learns it only when it sends
// its next statement.
#include <QByteArray>
#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class RelayCortavel {
public:
    RelayCortavel(const QString& host, int port) : host_(host.toUtf8()), port_(port) {
        escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t n = sizeof a;
        if (::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta_, 16) != 0 ||
            ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw std::runtime_error("relay: cannot listen");
        porta_ = ntohs(a.sin_port);
        if (::pipe(acorda_) != 0) throw std::runtime_error("relay: no pipe");
        laco_ = std::thread([this] { laco(); });
    }
    ~RelayCortavel() {
        fim_ = true;
        (void)!::write(acorda_[1], "x", 1);
        // The byte in the pipe ends a poll that has no timeout. Sockets are closed only after the
        // join, when laco no longer uses them and pares_ needs no lock.
        laco_.join();
        for (auto& p : pares_) {
            ::close(p.first);
            ::close(p.second);
        }
        ::close(escuta_);
        ::close(acorda_[0]);
        ::close(acorda_[1]);
    }
    RelayCortavel(const RelayCortavel&) = delete;
    RelayCortavel& operator=(const RelayCortavel&) = delete;

    int porta() const { return porta_; }

    // Both ends of every relayed session shut down; returns once the relay has let them go.
    void cortar() {
        std::unique_lock trava(m_);
        for (auto& p : pares_) {
            ::shutdown(p.first, SHUT_RDWR);
            ::shutdown(p.second, SHUT_RDWR);
        }
        // The wait gives up the mutex, which laco needs to remove the pairs. The shut sockets wake
        // its poll, and a read or send that moves nothing then removes each pair.
        soltos_.wait(trava, [this] { return pares_.empty(); });
    }

private:
    QByteArray host_;
    int port_;
    int escuta_ = -1;
    int porta_ = 0;
    int acorda_[2] = {-1, -1};
    std::atomic<bool> fim_{false};
    std::mutex m_;
    std::vector<std::pair<int, int>> pares_;   // client side, server side
    std::condition_variable soltos_;
    std::thread laco_;

    int conectarServidor() {
        addrinfo dica{};
        dica.ai_family = AF_UNSPEC;
        dica.ai_socktype = SOCK_STREAM;
        addrinfo* r = nullptr;
        if (::getaddrinfo(host_.constData(), QByteArray::number(port_).constData(), &dica, &r) != 0) return -1;
        int s = -1;
        // Addresses are tried in turn until one connects, so a name with an IPv6 and an IPv4
        // address falls back to the second if the first refuses. The result is -1 when none
        // connects.
        for (addrinfo* i = r; i && s < 0; i = i->ai_next) {
            s = ::socket(i->ai_family, i->ai_socktype, i->ai_protocol);
            if (s >= 0 && ::connect(s, i->ai_addr, i->ai_addrlen) != 0) {
                ::close(s);
                s = -1;
            }
        }
        ::freeaddrinfo(r);
        return s;
    }

    void laco() {
        while (!fim_) {
            std::vector<pollfd> fds{{acorda_[0], POLLIN, 0}, {escuta_, POLLIN, 0}};
            std::vector<std::pair<int, int>> pares;
            {
                std::lock_guard trava(m_);
                // A copy, so that poll can sleep without the mutex and cortar can enter. Only this
                // thread closes pairs while it runs, so the copied descriptors stay open until it
                // drops them.
                pares = pares_;
            }
            for (auto& p : pares) {
                fds.push_back({p.first, POLLIN, 0});
                fds.push_back({p.second, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), -1) <= 0) continue;
            if (fds[1].revents & POLLIN) {
                const int cliente = ::accept(escuta_, nullptr, nullptr);
                const int servidor = cliente >= 0 ? conectarServidor() : -1;
                if (servidor < 0) {
                    if (cliente >= 0) ::close(cliente);
                } else {
                    std::lock_guard trava(m_);
                    pares_.push_back({cliente, servidor});
                }
            }
            for (size_t i = 0; i < pares.size(); ++i) {
                for (int lado = 0; lado < 2; ++lado) {
                    // Entries 0 and 1 are the pipe and the listener, so the server side of pair 1
                    // is at 2 + 2 + 1 = 5. A pair accepted in this turn is only in pares_ and is
                    // polled from the next one.
                    const pollfd& f = fds[2 + 2 * i + size_t(lado)];
                    if (!f.revents) continue;
                    const int de = lado == 0 ? pares[i].first : pares[i].second;
                    const int para = lado == 0 ? pares[i].second : pares[i].first;
                    char buf[65536];
                    const ssize_t n = ::read(de, buf, sizeof buf);
                    bool ok = n > 0;
                    for (ssize_t feito = 0; ok && feito < n;) {
                        // send may take part of the buffer: with 600 of 1000 bytes taken, the next
                        // try sends 400 from offset 600. MSG_NOSIGNAL turns a closed peer into an
                        // error instead of a signal that would end the process.
                        const ssize_t w = ::send(para, buf + feito, size_t(n - feito), MSG_NOSIGNAL);
                        ok = w > 0;
                        if (ok) feito += w;
                    }
                    if (!ok) {
                        // One end is gone: the other end is cut too, and the pair let go.
                        std::lock_guard trava(m_);
                        for (auto it = pares_.begin(); it != pares_.end(); ++it) {
                            // Looked up by value, as an earlier removal in this turn shifts the
                            // positions in pares_ but not in the copy.
                            if (*it != pares[i]) continue;
                            ::shutdown(it->first, SHUT_RDWR);
                            ::shutdown(it->second, SHUT_RDWR);
                            ::close(it->first);
                            ::close(it->second);
                            pares_.erase(it);
                            soltos_.notify_all();
                            break;
                        }
                        pares[i] = {-1, -1};
                        // Both sockets are closed now, so the second side of this pair must not be
                        // read on its old revents.
                        break;
                    }
                }
            }
        }
    }
};
