#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>

// The socket-link library: the client's only way to its server. Five calls, all
// blocking; texts pass as Windows-1252 bytes. The server and the port of a service
// are read from Tvinnir.ini in the configuration folder, section "Socket Tvinnir":
// key Server (host) and one key per service name holding its port; optional keys
// ConnectTimeout and ReadTimeout in milliseconds. Links are TLS with the server's
// certificate verified (against the PEM file of key CAFile when given, else the
// system's trusted certificates); only Encryption=none opens a plain link.

// The status record: four fixed-width text fields of 2, 8, 8 and 8 characters.
struct Svarstada
{
    char bytes[26];

    Svarstada() { clear(); }
    void clear();
    // Sets the four fields, each padded with blanks or cut to its width.
    void set(QByteArrayView svarkodi, QByteArrayView villukodi, QByteArrayView aukagildi,
             QByteArrayView aukagildi2);
    QByteArray Svarkodi() const { return QByteArray(bytes, 2); }
    QByteArray Villukodi() const { return QByteArray(bytes + 2, 8); }
    QByteArray Aukagildi() const { return QByteArray(bytes + 10, 8); }
    QByteArray Aukagildi2() const { return QByteArray(bytes + 18, 8); }
};

// The leading number of a field's text: blanks before it and text after it are
// ignored; an empty or non-numeric field reads as 0.
double leadingNumber(QByteArrayView field);

// Opens a link to a service as a user. Returns the handle (> 0) or 0. userNumber
// receives the user number the server assigned to the link (at most 10 characters).
int16_t opnaQz(int32_t windowHandle, QByteArrayView service, QByteArrayView user,
               QByteArray &userNumber, Svarstada &status);

// Sends one request. > 0: it went through, status holds its outcome and the reply
// lines are ready; 0 or less: link failure. Data that the server sent with no request
// open is a link failure, never taken for the answer. A payload longer than the wire
// carries is refused unsent (0), the link left open.
int16_t beidniQz(int16_t handle, int32_t code, QByteArrayView payload, int32_t length,
                 int32_t flag, Svarstada &status);

// Reads the next reply line into buffer[0..size), ended by a NUL when there is room.
// 0: a line was written; non-zero: no further line. The buffer bounds the line: a
// longer line is cut to it and the rest of that line is dropped.
int16_t lesaQz(int16_t handle, char *buffer, int32_t size);
int16_t lesaQz(int16_t handle, QByteArray &buffer);
// The same without a copy: line views the next reply line's bytes as they came, valid
// until the link is next read or written. 0: a line is there; non-zero: no further line.
int16_t lesaQzView(int16_t handle, QByteArrayView &line);

// The text of the last failure.
void bodQz(QByteArray &buffer);

// Closes the link.
int16_t lokaQz(int16_t handle, Svarstada &status);

namespace korvall {
// The Tvinnir.ini file the library reads.
QString tvinnirIniPath();
// Whether the link is open and has not failed.
bool linkIsOpen(int16_t handle);
// What the link holds of the server's data that the client has not taken yet (socket
// buffers and frames not yet read). The socket's own buffer is bounded by
// kLinkReadBufferSize: beyond it TCP holds the server back.
qint64 linkBufferedBytes(int16_t handle);
constexpr qint64 kLinkReadBufferSize = 256 * 1024;
// Reads ahead what opening a link needs (the CA certificates Tvinnir.ini names), so
// that the first link finds it read; from any thread, reporting nothing. What a link
// trusts is decided when it opens, from the file as it is then.
void prepareLinkSecurity();
// Whether the link is open and encrypted, with the server's certificate verified.
bool linkIsEncrypted(int16_t handle);
// Called from the event loop when a link breaks while no call is under way on it (the
// server closed it, or sent what nobody asked for): a window that waits on the user
// can tell of it at once. An empty function stops the calls.
void setLinkBreakListener(std::function<void(int16_t handle)> listener);
// Called once in a wait for the server's answer that has lasted a moment (150 ms) and
// goes on: the program, frozen while it waits, may show it is busy. An empty function
// stops the calls.
void setSlowWaitListener(std::function<void()> listener);
} // namespace korvall
