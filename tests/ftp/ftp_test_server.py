#!/usr/bin/python3
"""A pyftpdlib server on 127.0.0.1 for the FTP tests.

Prints the port it listens on, then serves until its standard input closes
(the test ends it that way, or by dying). Folders named "keep" cannot be
removed, so a delete can meet a folder the server refuses; --throttle slows
downloads so a test can cancel one in flight; --guest-uploads lets the
anonymous guest write, for a test whose profile has no password to keep;
--ignore-case finds names whatever their letter case, as a Windows server
does; --upper-case finds names equal when each character is upper-cased,
as a file system with a table of capitals does (it keeps "ϴ" and "Θ"
apart, whose lower cases are one); --hide-no-access leaves files
no one may read out of listings, as ProFTPD's HideNoAccess does.
"""
import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class CaseBlindFS(AbstractedFS):
    """Each part of a path names the entry that differs from it at most in
    letter case."""

    @staticmethod
    def key(name):
        return name.lower()

    def ftp2fs(self, ftppath):
        path = super().ftp2fs(ftppath)
        found = self.root
        for part in os.path.relpath(path, self.root).split(os.sep):
            if part == ".":
                continue
            if not os.path.lexists(os.path.join(found, part)) and os.path.isdir(found):
                part = next((name for name in os.listdir(found) if self.key(name) == self.key(part)), part)
            found = os.path.join(found, part)
        return found


class UpperCaseFS(CaseBlindFS):
    """Names are one when their characters, each upper-cased alone, are."""

    @staticmethod
    def key(name):
        return "".join(c.upper() if len(c.upper()) == 1 else c for c in name)


class HidingNoAccess:
    """Mixed into a file system: listings leave out what no one may read."""

    def listdir(self, path):
        return [name for name in super().listdir(path)
                if os.lstat(os.path.join(path, name)).st_mode & 0o444]


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        self.typed = arg
        return super().pre_process_command(line, cmd, arg)

    def ftp_RMD(self, path):
        if os.path.basename(path.rstrip("/")) == "keep":
            self.respond("550 Folder is kept.")
            return
        return super().ftp_RMD(path)

    def ftp_RNTO(self, path):
        # "Photo.JPG" renamed to "photo.jpg" takes the new case; a name
        # that finds another entry replaces it.
        if isinstance(self.fs, CaseBlindFS) and (path == self._rnfr or not os.path.lexists(path)):
            path = os.path.join(os.path.dirname(path), os.path.basename(self.typed))
        return super().ftp_RNTO(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--throttle", type=int, default=0)
    parser.add_argument("--guest-uploads", action="store_true")
    parser.add_argument("--ignore-case", action="store_true")
    parser.add_argument("--upper-case", action="store_true")
    parser.add_argument("--hide-no-access", action="store_true")
    args = parser.parse_args()

    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    # Read-only guests, for hosts whose profile logs in anonymously.
    authorizer.add_anonymous(args.root, perm="elradfmwMT" if args.guest_uploads else "elr")
    Handler.authorizer = authorizer
    if args.ignore_case:
        Handler.abstracted_fs = CaseBlindFS
    if args.upper_case:
        Handler.abstracted_fs = UpperCaseFS
    if args.hide_no_access:
        Handler.abstracted_fs = type("Hiding", (HidingNoAccess, Handler.abstracted_fs), {})
    if args.throttle:
        ThrottledDTPHandler.read_limit = args.throttle
        ThrottledDTPHandler.write_limit = args.throttle
        Handler.dtp_handler = ThrottledDTPHandler
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)

    def stop_when_stdin_closes():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
