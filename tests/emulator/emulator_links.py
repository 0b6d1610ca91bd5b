"""Byte links of the test emulator: a pseudo-terminal or a TCP server.

Both are non-blocking and driven by the emulator's select loop. A link has
at most one connected peer; `generation` grows with every new peer so that
answers scheduled for an earlier peer are not sent to the next one.
"""

import errno
import ipaddress
import os
import socket
import tty


class LinkError(Exception):
    pass


class PtyLink:
    """A pseudo-terminal pair; the program under test opens the slave path.

    The emulator keeps its own slave descriptor open so that the master does
    not report a hang-up while no client has the slave open (between opens,
    or before the first).
    """

    kind = "pty"

    def __init__(self, link_path=None):
        self._link_path = link_path
        self.master = -1
        self._slave = -1
        self.slave_path = None
        self.generation = 0

    def open(self):
        self.master, self._slave = os.openpty()
        tty.setraw(self._slave)
        os.set_blocking(self.master, False)
        self.slave_path = os.ttyname(self._slave)
        if self._link_path:
            self._make_symlink()
        self.generation += 1
        return {"pty": self.slave_path}

    def _make_symlink(self):
        path = self._link_path
        if os.path.lexists(path) and not os.path.islink(path):
            raise LinkError("--link %s exists and is not a symbolic link; not replacing it" % path)
        temp = "%s.%d.tmp" % (path, os.getpid())
        os.symlink(self.slave_path, temp)
        os.replace(temp, path)

    def close(self):
        self.hangup()
        if self._link_path and os.path.islink(self._link_path) and self.slave_path \
                and os.readlink(self._link_path) == self.slave_path:
            os.unlink(self._link_path)

    def connected(self):
        return self.master >= 0

    def read_fds(self):
        return [self.master] if self.master >= 0 else []

    def write_fd(self):
        return self.master if self.master >= 0 else None

    def on_readable(self, fd):
        """Returns received bytes; None when the link went away."""
        if self.master < 0 or fd != self.master:
            return b""
        try:
            return os.read(self.master, 4096)
        except BlockingIOError:
            return b""
        except OSError as e:
            if e.errno == errno.EIO:
                return b""
            raise

    def write(self, data):
        """Writes what the link takes now; returns the count, None when the link went away."""
        if self.master < 0:
            return None
        try:
            return os.write(self.master, data)
        except BlockingIOError:
            return 0
        except OSError:
            return None

    def hangup(self):
        """Closes the master: the client's next read sees the hang-up."""
        for fd in (self.master, self._slave):
            if fd >= 0:
                os.close(fd)
        self.master = -1
        self._slave = -1

    def events(self):
        return []


class TcpLink:
    """A TCP server on loopback, one client at a time.

    While a client is connected the listening socket is not watched, so a
    second client waits in the backlog until the first one leaves.
    """

    kind = "tcp"

    def __init__(self, host, port):
        self._host = host
        self._port = port
        self._listener = None
        self.client = None
        self.peer = None
        self.generation = 0
        self._events = []

    def open(self):
        try:
            address = socket.gethostbyname(self._host)
        except OSError as e:
            raise LinkError("cannot resolve %s: %s" % (self._host, e)) from None
        # A test device peer has no business on an outside interface.
        if not ipaddress.ip_address(address).is_loopback:
            raise LinkError("--tcp host %s is not a loopback address" % self._host)
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            listener.bind((address, self._port))
        except OSError as e:
            listener.close()
            raise LinkError("cannot listen on %s:%d: %s" % (address, self._port, e.strerror)) from None
        listener.listen(4)
        listener.setblocking(False)
        self._listener = listener
        return {"tcp_port": listener.getsockname()[1]}

    def close(self):
        self.hangup()
        if self._listener is not None:
            self._listener.close()
            self._listener = None

    def connected(self):
        return self.client is not None

    def read_fds(self):
        if self.client is not None:
            return [self.client.fileno()]
        return [self._listener.fileno()] if self._listener is not None else []

    def write_fd(self):
        return self.client.fileno() if self.client is not None else None

    def on_readable(self, fd):
        if self.client is None:
            self._accept()
            return b""
        try:
            data = self.client.recv(4096)
        except BlockingIOError:
            return b""
        except OSError:
            data = b""
        if not data:
            self._drop_client("closed by peer")
            return None
        return data

    def _accept(self):
        try:
            client, peer = self._listener.accept()
        except (BlockingIOError, InterruptedError, ConnectionAbortedError):
            return
        client.setblocking(False)
        client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.client = client
        self.peer = "%s:%d" % peer
        self.generation += 1
        self._events.append({"event": "client", "peer": self.peer})

    def _drop_client(self, reason):
        if self.client is not None:
            self.client.close()
            self.client = None
            self._events.append({"event": "client_closed", "peer": self.peer, "reason": reason})

    def write(self, data):
        if self.client is None:
            return None
        try:
            return self.client.send(data, socket.MSG_NOSIGNAL)
        except BlockingIOError:
            return 0
        except OSError:
            self._drop_client("send failed")
            return None

    def hangup(self):
        self._drop_client("hangup")

    def events(self):
        """Events since the last call (client arrived or left)."""
        events, self._events = self._events, []
        return events
