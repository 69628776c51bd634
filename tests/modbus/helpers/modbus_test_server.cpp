// A small Modbus TCP server on libmodbus, the independent peer of the client
// tests and of the benchmark, and a server to try the export against. One
// thread: select() over the listening socket, the connections and stdin.
// What it does and takes is its --help text below.

#include <modbus/modbus.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// --help prints this text whole, and so does every refused command line, so it lists exactly the
// options and mode words that main and apply_mode take.
constexpr const char* kUsage = "Usage: modbus_test_server [OPTION...] [MODE...]\n"
                               "A Modbus TCP server on 127.0.0.1. It prints \"port N\" once it listens, then\n"
                               "\"request FC START COUNT\" for every request it receives. It ends when its\n"
                               "standard input ends (< /dev/null, nohup, & in a script), unless --no-stdin.\n"
                               "\n"
                               "Options:\n"
                               "  --port N                 listen on port N (default 0: a free port)\n"
                               "  --port-file PATH         also write the port into PATH\n"
                               "  --registers START COUNT  holding registers START to START+COUNT-1\n"
                               "                           (default 0 65536)\n"
                               "  --no-stdin               read no mode lines: run until killed\n"
                               "  --help                   print this and exit\n"
                               "\n"
                               "Modes, as arguments or as lines on standard input (each line answered\n"
                               "\"ok LINE\" or \"unknown LINE\"):\n"
                               "  normal          answer every request (the default)\n"
                               "  silent          never answer\n"
                               "  exception CODE  answer every request with that exception code\n"
                               "  delay MS        answer after MS milliseconds\n"
                               "  split MS        answer in two pieces, MS milliseconds apart\n"
                               "  garbage         answer with random bytes of a plausible length whose\n"
                               "                  function code is the request's\n"
                               "  flood BYTES     send that many random bytes that cannot start an answer,\n"
                               "                  then the answer\n"
                               "  refuse          stop listening: connection attempts are refused\n"
                               "  stall           listen without accepting: connection attempts hang\n"
                               "  accept          listen and accept again\n";

// A command line it cannot take: what is wrong, then the usage.
[[noreturn]] void refuse_arguments(const std::string& what)
{
    std::fprintf(stderr, "modbus_test_server: %s\n%s", what.c_str(), kUsage);
    // Exit code 2, the same as fail, separates a bad command line from the normal end at 0 when
    // standard input closes.
    std::exit(2);
}

enum class answer_mode { normal, silent, exception, delay, split, garbage, flood };
enum class listen_mode { accept, refuse, stall };

// All of the server's state sits here and is passed by reference to every helper. Closed
// descriptors are -1, and answer, together with pause_ms, exception_code and flood_bytes, decides
// how serve replies to the next request.
struct server {
    modbus_t* ctx = nullptr;
    modbus_mapping_t* mapping = nullptr;
    int port = 0;
    int listener = -1;
    int filler = -1; // the one connection that fills a stalled listener's queue
    std::vector<int> connections;
    answer_mode answer = answer_mode::normal;
    listen_mode listening = listen_mode::accept;
    int exception_code = MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS;
    int pause_ms = 0;
    int flood_bytes = 0;
    // Generator state for random_byte; it is never reseeded, so the garbage and flood bytes depend
    // only on how many were drawn before.
    unsigned random = 1;
    // Holds a partial line of standard input until its newline arrives, since one read may end in
    // the middle of a command.
    std::string stdin_buffer;
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "modbus_test_server: %s: %s\n", what, std::strerror(errno));
    std::exit(2);
}

void pause_for(int ms)
{
    // Zero or negative pauses are skipped, so "delay" or "split" with no number answers at once.
    if (ms > 0)
        usleep(static_cast<useconds_t>(ms) * 1000);
}

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    // Bound to the loopback address only, so connections come from the same host.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

void close_listener(server& s)
{
    // Closing the filler as well frees the connection queued on a stalled listener, so leaving
    // stall mode leaves no half-open connection behind.
    if (s.filler >= 0)
        close(s.filler);
    if (s.listener >= 0)
        close(s.listener);
    s.filler = -1;
    s.listener = -1;
}

void open_listener(server& s, int backlog)
{
    s.listener = socket(AF_INET, SOCK_STREAM, 0);
    if (s.listener < 0)
        fail("socket");
    const int yes = 1;
    // SO_REUSEADDR lets "accept" bind the same port again right after "refuse" or "stall" closed
    // it.
    setsockopt(s.listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a = loopback(s.port);
    if (bind(s.listener, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0)
        fail("bind");
    if (listen(s.listener, backlog) < 0)
        fail("listen");
    socklen_t len = sizeof a;
    // With --port 0 the kernel picks the port. Reading it back into s.port makes every later
    // reopening bind that same port, so clients keep their address across refuse and accept.
    getsockname(s.listener, reinterpret_cast<sockaddr*>(&a), &len);
    s.port = ntohs(a.sin_port);
}

void set_listening(server& s, listen_mode mode)
{
    // Every switch starts from a closed listener. In refuse mode nothing is reopened, and
    // connections already accepted stay open and are still served.
    close_listener(s);
    s.listening = mode;
    if (mode == listen_mode::refuse)
        return;
    // Stall listens with a backlog of 0 and then fills that queue itself; accept uses a queue of
    // 16.
    open_listener(s, mode == listen_mode::stall ? 0 : 16);
    if (mode == listen_mode::stall) {
        // A backlog of 0 queues one connection; with it taken, further SYNs are dropped.
        s.filler = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = loopback(s.port);
        if (s.filler < 0 || connect(s.filler, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0)
            fail("filler connect");
    }
}

void send_all(int fd, const uint8_t* data, size_t n)
{
    while (n > 0) {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; a failed or zero send simply
        // drops the rest of the data.
        const ssize_t sent = send(fd, data, n, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        data += sent;
        n -= static_cast<size_t>(sent);
    }
}

// libmodbus writes the answer into one end of a socket pair; the test server
// hands it on in two pieces.
void reply_split(server& s, int fd, const uint8_t* query, int length)
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) < 0)
        fail("socketpair");
    // Pointing the libmodbus context at the pair makes modbus_reply write its answer there instead
    // of to the client.
    modbus_set_socket(s.ctx, pair[0]);
    modbus_reply(s.ctx, query, length, s.mapping);
    uint8_t answer[MODBUS_TCP_MAX_ADU_LENGTH];
    // MSG_DONTWAIT means that if modbus_reply wrote nothing, recv returns at once instead of
    // blocking the single thread.
    const ssize_t n = recv(pair[1], answer, sizeof answer, MSG_DONTWAIT);
    close(pair[0]);
    close(pair[1]);
    // The context is pointed back at the client socket before anything is sent, so later requests
    // on this connection are received and answered there.
    modbus_set_socket(s.ctx, fd);
    if (n <= 0)
        return;
    // A 13-byte answer to a read of two registers goes out as 6 bytes, then 7 bytes pause_ms
    // later.
    const size_t first = static_cast<size_t>(n) / 2;
    send_all(fd, answer, first);
    pause_for(s.pause_ms);
    send_all(fd, answer + first, static_cast<size_t>(n) - first);
}

// The same sequence in every run, so that a failure can be repeated.
uint8_t random_byte(server& s)
{
    // One step of a linear congruential generator; bits 16 to 23 of the new state become the byte.
    s.random = s.random * 1103515245u + 12345u;
    return static_cast<uint8_t>(s.random >> 16);
}

void reply_garbage(server& s, int fd, const uint8_t* query)
{
    // The rest stays random, but the length field says six bytes follow the first six, and byte 7
    // repeats the request's function code. The client therefore reads a whole frame of plausible
    // shape whose content is noise.
    uint8_t answer[12];
    for (uint8_t& b : answer)
        b = random_byte(s);
    answer[4] = 0;
    answer[5] = sizeof answer - 6;
    answer[7] = query[7];
    send_all(fd, answer, sizeof answer);
}

// No byte is 0, so no two of them make the protocol identifier 0 that starts an answer.
void send_flood(server& s, int fd)
{
    // A negative flood size gives an empty vector rather than a huge one.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(s.flood_bytes, 0)));
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random_byte(s) % 255 + 1);
    send_all(fd, bytes.data(), bytes.size());
}

void print_request(const uint8_t* q, int length)
{
    // Shorter frames lack the start and count fields read below and are not reported.
    if (length < 12)
        return;
    // In a Modbus TCP frame the function code follows the 7-byte header, then come the start and
    // the count, each big-endian. For a read of 2 registers at 200 this prints "request 3 200 2".
    std::printf("request %d %d %d\n", q[7], q[8] << 8 | q[9], q[10] << 8 | q[11]);
    std::fflush(stdout);
}

// False when the connection ended.
bool serve(server& s, int fd)
{
    uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
    modbus_set_socket(s.ctx, fd);
    // A negative length means the peer closed or the receive failed. Zero leaves the connection
    // open with nothing printed or sent.
    const int length = modbus_receive(s.ctx, query);
    if (length < 0)
        return false;
    if (length == 0)
        return true;
    // The request is printed before any answer, so in silent mode the test still sees what
    // arrived.
    print_request(query, length);
    switch (s.answer) {
    case answer_mode::normal:
        modbus_reply(s.ctx, query, length, s.mapping);
        break;
    case answer_mode::silent:
        break;
    case answer_mode::exception:
        modbus_reply_exception(s.ctx, query, static_cast<unsigned>(s.exception_code));
        break;
    case answer_mode::delay:
        pause_for(s.pause_ms);
        modbus_reply(s.ctx, query, length, s.mapping);
        break;
    case answer_mode::split:
        reply_split(s, fd, query, length);
        break;
    case answer_mode::garbage:
        reply_garbage(s, fd, query);
        break;
    case answer_mode::flood:
        // The flood comes before a normal answer, so a client that skips bytes until a frame can
        // start still receives a correct reply.
        send_flood(s, fd);
        modbus_reply(s.ctx, query, length, s.mapping);
        break;
    }
    return true;
}

// Applies one mode word with its number; false when the word is unknown.
bool apply_mode(server& s, const std::string& word, int number)
{
    // Answer words change only how later requests are answered; the three listen words replace the
    // listener at once through set_listening.
    if (word == "normal")
        s.answer = answer_mode::normal;
    else if (word == "silent")
        s.answer = answer_mode::silent;
    else if (word == "exception") {
        s.answer = answer_mode::exception;
        s.exception_code = number;
    } else if (word == "delay" || word == "split") {
        s.answer = word == "delay" ? answer_mode::delay : answer_mode::split;
        s.pause_ms = number;
    } else if (word == "garbage")
        s.answer = answer_mode::garbage;
    else if (word == "flood") {
        s.answer = answer_mode::flood;
        s.flood_bytes = number;
    } else if (word == "refuse")
        set_listening(s, listen_mode::refuse);
    else if (word == "stall")
        set_listening(s, listen_mode::stall);
    else if (word == "accept")
        set_listening(s, listen_mode::accept);
    else
        return false;
    return true;
}

bool takes_number(const std::string& word)
{
    // Only these four words take a number, both on the command line and on standard input.
    return word == "exception" || word == "delay" || word == "split" || word == "flood";
}

// False when stdin ended.
bool read_commands(server& s)
{
    char chunk[256];
    // One read of up to 256 bytes each time select reports input; zero at end of input, or an
    // error, ends the server.
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0)
        return false;
    s.stdin_buffer.append(chunk, static_cast<size_t>(n));
    // Every complete line is handled in turn; a trailing fragment stays buffered until its newline
    // arrives.
    for (size_t end; (end = s.stdin_buffer.find('\n')) != std::string::npos;) {
        const std::string line = s.stdin_buffer.substr(0, end);
        s.stdin_buffer.erase(0, end + 1);
        std::istringstream words(line);
        std::string word;
        int number = 0;
        // A missing or non-numeric number leaves 0, and an empty line gives an empty word, which
        // is answered "unknown".
        words >> word >> number;
        // The reply echoes the whole line, so a caller can match each answer to the command it
        // sent.
        std::printf("%s %s\n", apply_mode(s, word, number) ? "ok" : "unknown", line.c_str());
        std::fflush(stdout);
    }
    return true;
}

void accept_connections(server& s)
{
    // A failed accept is ignored; select reports the listener again if a connection is still
    // waiting.
    const int fd = accept(s.listener, nullptr, nullptr);
    if (fd >= 0)
        s.connections.push_back(fd);
}

} // namespace

int main(int argc, char** argv)
{
    server s;
    int first_register = 0;
    // 65536 registers from 0 cover every address a request can name.
    int register_count = 65536;
    const char* port_file = nullptr;
    bool read_stdin = true;
    std::vector<std::string> modes;
    // Options are matched first, and any other word starting with '-' is refused. A mode word that
    // takes a number swallows the next argument, numeric or not; with no argument left it stands
    // alone and later gets 0.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Counts the arguments after this one, so an option's value is never read past the end of
        // argv.
        const int values_left = argc - 1 - i;
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--port" || a == "--port-file" || a == "--registers") {
            // --registers needs two values; the other two options need one.
            if (values_left < (a == "--registers" ? 2 : 1))
                refuse_arguments("option " + a + " needs a value");
            if (a == "--port")
                s.port = std::atoi(argv[++i]);
            else if (a == "--port-file")
                port_file = argv[++i];
            else {
                first_register = std::atoi(argv[++i]);
                register_count = std::atoi(argv[++i]);
            }
        } else if (a == "--no-stdin")
            read_stdin = false;
        else if (a.starts_with("-"))
            refuse_arguments("unknown option " + a);
        else if (takes_number(a) && values_left > 0)
            modes.push_back(a + " " + argv[++i]);
        else
            modes.push_back(a);
    }

    // The libmodbus context only receives and replies on whatever socket it is set to; listening
    // and accepting are done by open_listener and accept_connections.
    s.ctx = modbus_new_tcp("127.0.0.1", s.port);
    s.mapping = modbus_mapping_new_start_address(0, 0, 0, 0, static_cast<unsigned>(first_register),
                                                 static_cast<unsigned>(register_count), 0, 0);
    if (!s.ctx || !s.mapping)
        fail("libmodbus");

    // The listener opens before the modes are applied, so refuse and stall given as arguments can
    // replace it.
    set_listening(s, listen_mode::accept);
    for (const std::string& m : modes) {
        std::istringstream words(m);
        std::string word;
        int number = 0;
        words >> word >> number;
        if (!apply_mode(s, word, number))
            refuse_arguments("unknown mode " + m);
    }
    // The port line goes out only after the modes were applied, so a client that waits for it
    // finds the server already in the requested state.
    std::printf("port %d\n", s.port);
    std::fflush(stdout);
    if (port_file) {
        // A port file that cannot be opened is skipped silently, since the port was already
        // printed.
        if (FILE* f = std::fopen(port_file, "w")) {
            std::fprintf(f, "%d\n", s.port);
            std::fclose(f);
        }
    }

    // Each pass rebuilds the descriptor set from scratch, because connections come and go and
    // commands may replace or remove the listener.
    for (;;) {
        fd_set ready;
        FD_ZERO(&ready);
        int top = -1;
        if (read_stdin) {
            FD_SET(STDIN_FILENO, &ready);
            top = STDIN_FILENO;
        }
        // In refuse and stall mode the listener is not watched, so pending connections stay
        // unaccepted.
        const bool accepting = s.listening == listen_mode::accept && s.listener >= 0;
        if (accepting) {
            FD_SET(s.listener, &ready);
            top = std::max(top, s.listener);
        }
        for (const int fd : s.connections) {
            FD_SET(fd, &ready);
            top = std::max(top, fd);
        }
        if (select(top + 1, &ready, nullptr, nullptr, nullptr) < 0) {
            // A signal interrupting select is not an error; the loop just waits again.
            if (errno == EINTR)
                continue;
            fail("select");
        }
        // A command may replace the listener: look at the sockets again afterwards.
        if (read_stdin && FD_ISSET(STDIN_FILENO, &ready)) {
            if (!read_commands(s))
                break;
            continue;
        }
        if (accepting && FD_ISSET(s.listener, &ready))
            accept_connections(s);
        // Connections are served in order. One whose serve reports an end is closed and erased,
        // and the iterator returned by erase keeps the walk valid.
        for (auto it = s.connections.begin(); it != s.connections.end();) {
            if (FD_ISSET(*it, &ready) && !serve(s, *it)) {
                close(*it);
                it = s.connections.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Reached only when standard input ends: every descriptor and both libmodbus objects are
    // released before exit code 0.
    for (const int fd : s.connections)
        close(fd);
    close_listener(s);
    modbus_mapping_free(s.mapping);
    modbus_free(s.ctx);
    return 0;
}
