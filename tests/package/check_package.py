#!/usr/bin/python3
"""Makes the Debian package from a built tree and checks what it installs.

The package is made by cpack into a folder of the test's own and unpacked
there with dpkg-deb; the tree the package's files land in is the build's
install prefix. Checked there: the programs run and name their version,
the menu entry, file type and AppStream data pass their validators and agree
with one another, the manual pages render without a warning and document
every option the programs' --help lists, the documents are there, and the
package depends on the Qt plugins and data the programs load at run time.

    check_package.py --build DIR --version X.Y.Z --bindir DIR --datadir DIR
        --mandir DIR --docdir DIR --qt-plugins DIR --qt-translations DIR
"""
import argparse
import configparser
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

PROGRAMS = ("vm742", "vm742-cli", "vm742-sim")
# Longer than this, and the package is no longer cheap enough to make in
# every test run.
PACKAGE_SECONDS = 60
MIME_NAMESPACE = "{http://www.freedesktop.org/standards/shared-mime-info}"
CONTACT_KEYS = {"web", "email", "phone1", "phone2"}

ARGS = None


def run(command, env=None, timeout=60):
    return subprocess.run(command, capture_output=True, text=True, env=env, timeout=timeout)


def without_display():
    """The environment of a terminal with no display at all."""
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


def package_names(depends):
    """The package names of a Depends field, alternatives included."""
    return {re.split(r"[\s(:]", item.strip(), maxsplit=1)[0]
            for item in re.split(r"[,|]", depends) if item.strip()}


def rendered_page(page, *options):
    """The manual page as man shows it on an 80-column UTF-8 terminal."""
    return run(["man", *options, "-E", "UTF-8", "-l", page], env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))


def single_line(text):
    """Rendered text with words hyphenated at line ends joined again and
    every run of blanks one space."""
    return re.sub(r"\s+", " ", re.sub("\u2010\n\\s*", "", text))


def names_word(text, word):
    """Whether the text holds the word whole, not as a part of a longer
    option or command name."""
    return re.search(rf"(?<![\w-]){re.escape(word)}(?![\w-])", text) is not None


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="vm742-package-")
        out = os.path.join(cls.scratch.name, "out")
        started = time.monotonic()
        made = run(["cpack", "--config", os.path.join(ARGS.build, "CPackConfig.cmake"), "-G", "DEB", "-B", out],
                   timeout=300)
        cls.seconds = time.monotonic() - started
        print(f"cpack: {cls.seconds:.1f} s")
        if made.returncode != 0:
            raise RuntimeError(f"cpack failed:\n{made.stdout}{made.stderr}")
        debs = [name for name in os.listdir(out) if name.endswith(".deb")]
        if len(debs) != 1:
            raise RuntimeError(f"cpack made {debs}, not one package")
        cls.deb = os.path.join(out, debs[0])
        cls.root = os.path.join(cls.scratch.name, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def installed(self, *parts):
        """A path of the installed tree inside the unpacked package."""
        return os.path.join(self.root, *(part.lstrip("/") for part in parts))

    def desktop_entry(self):
        folder = self.installed(ARGS.datadir, "applications")
        names = os.listdir(folder)
        self.assertEqual(len(names), 1, names)
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(folder, names[0]), encoding="utf-8")
        return names[0], entry["Desktop Entry"]

    def entry_types(self):
        _, entry = self.desktop_entry()
        return [name for name in entry["MimeType"].split(";") if name]

    def test_package_is_made_quickly(self):
        self.assertLess(self.seconds, PACKAGE_SECONDS)

    def test_programs_name_their_version_without_a_display(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                answer = run([self.installed(ARGS.bindir, program), "--version"], env=without_display())
                self.assertEqual((answer.returncode, answer.stdout), (0, f"{program} {ARGS.version}\n"),
                                 answer.stderr)

    def test_desktop_entry_is_valid_and_names_what_the_package_holds(self):
        name, entry = self.desktop_entry()
        checked = run(["desktop-file-validate", self.installed(ARGS.datadir, "applications", name)])
        self.assertEqual((checked.returncode, checked.stdout + checked.stderr), (0, ""))
        program = entry["Exec"].split()[0]
        self.assertTrue(os.path.isfile(self.installed(ARGS.bindir, program)), program)
        icon = self.installed(ARGS.datadir, "icons/hicolor/scalable/apps", entry["Icon"] + ".svg")
        self.assertTrue(os.path.isfile(icon), icon)
        self.assertTrue(self.entry_types())

    def test_file_type_of_the_entry_is_declared_for_tsc_files(self):
        packages = self.installed(ARGS.datadir, "mime/packages")
        globs = {}
        for name in os.listdir(packages):
            for declared in ElementTree.parse(os.path.join(packages, name)).getroot():
                globs[declared.get("type")] = [glob.get("pattern") for glob in declared.iter(MIME_NAMESPACE + "glob")]
        for mime_type in self.entry_types():
            with self.subTest(mime_type=mime_type):
                self.assertEqual(globs.get(mime_type), ["*.tsc"])

        # shared-mime-info itself reads the declaration into its glob list,
        # in a data folder of the test's own.
        database = os.path.join(self.scratch.name, "mime")
        shutil.copytree(packages, os.path.join(database, "packages"))
        built = run(["update-mime-database", database], env=dict(os.environ, XDG_DATA_DIRS=self.scratch.name))
        self.assertEqual((built.returncode, built.stderr), (0, ""))
        with open(os.path.join(database, "globs2"), encoding="utf-8") as listing:
            globs2 = listing.read()
        for mime_type in self.entry_types():
            self.assertRegex(globs2, rf"(?m)^\d+:{re.escape(mime_type)}:\*\.tsc$")

    def test_appstream_metainfo_is_valid_and_names_what_the_package_holds(self):
        folder = self.installed(ARGS.datadir, "metainfo")
        names = os.listdir(folder)
        self.assertEqual(len(names), 1, names)
        path = os.path.join(folder, names[0])
        checked = run(["appstreamcli", "validate", "--no-net", path])
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

        component = ElementTree.parse(path).getroot()
        entry_name, _ = self.desktop_entry()
        self.assertEqual(component.findtext("launchable[@type='desktop-id']"), entry_name)
        self.assertEqual([release.get("version") for release in component.iter("release")], [ARGS.version])
        self.assertEqual([binary.text for binary in component.iter("binary")], list(PROGRAMS))
        self.assertEqual([media.text for media in component.iter("mediatype")], self.entry_types())

    def test_manual_pages_render_without_warnings_and_document_every_option(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                rendered = rendered_page(self.installed(ARGS.mandir, "man1", program + ".1.gz"), "--warnings")
                self.assertEqual((rendered.returncode, rendered.stderr), (0, ""))
                text = single_line(rendered.stdout)
                self.assertIn(f"vm742 {ARGS.version}", text)

                helped = run([self.installed(ARGS.bindir, program), "--help"], env=without_display())
                self.assertEqual(helped.returncode, 0, helped.stderr)
                options = set(re.findall(r"--[a-z][a-z-]*", helped.stdout))
                self.assertEqual(sorted(option for option in options if not names_word(text, option)), [])

    def test_manual_page_of_the_command_line_tool_documents_every_command(self):
        helped = run([self.installed(ARGS.bindir, "vm742-cli"), "--help"], env=without_display())
        commands = re.search(r"(?m)^Commands:\n((?:.+\n)+)", helped.stdout)
        self.assertIsNotNone(commands, helped.stdout)
        names = re.findall(r"(?m)^  ([a-z][a-z-]*)", commands.group(1))
        self.assertTrue(names)
        rendered = single_line(rendered_page(self.installed(ARGS.mandir, "man1", "vm742-cli.1.gz")).stdout)
        commands_section = rendered.split("COMMANDS", 1)[1].split("OTHER OPTIONS", 1)[0]
        self.assertEqual([name for name in names if not names_word(commands_section, name)], [])

    def test_documents_are_installed(self):
        for name in ("copyright", "Setting_Vm_742.html", "contacts.txt.example"):
            with self.subTest(document=name):
                self.assertTrue(os.path.isfile(self.installed(ARGS.docdir, name)), name)
        with open(self.installed(ARGS.docdir, "copyright"), encoding="utf-8") as copyright_file:
            self.assertEqual(copyright_file.readline(),
                             "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
        with gzip.open(self.installed(ARGS.docdir, "changelog.gz"), "rt", encoding="utf-8") as changelog:
            self.assertTrue(changelog.readline().startswith(f"vm742 ({ARGS.version})"))

    def test_contacts_example_holds_only_what_the_station_reads(self):
        with open(self.installed(ARGS.docdir, "contacts.txt.example"), encoding="utf-8") as example:
            lines = [line.strip() for line in example if line.strip() and not line.startswith(("#", ";"))]
        keys = [line.split("=", 1)[0] for line in lines]
        self.assertEqual(sorted(keys), sorted(CONTACT_KEYS))

    def test_package_depends_on_what_the_programs_load_at_run_time(self):
        depends = package_names(run(["dpkg-deb", "-f", self.deb, "Depends"]).stdout)
        loaded = [
            (ARGS.qt_plugins, "sqldrivers/libqsqlite.so"),
            (ARGS.qt_plugins, "sqldrivers/libqsqlodbc.so"),
            (ARGS.qt_plugins, "imageformats/libqsvg.so"),
            (ARGS.qt_plugins, "iconengines/libqsvgicon.so"),
            (ARGS.qt_plugins, "platforms/libqxcb.so"),
            (ARGS.qt_translations, "qtbase_ru.qm"),
        ]
        for folder, name in loaded:
            with self.subTest(file=name):
                owner = run(["dpkg-query", "-S", os.path.join(folder, name)])
                self.assertEqual(owner.returncode, 0, owner.stderr)
                package = owner.stdout.split(":", 1)[0]
                self.assertIn(package, depends)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for name in ("build", "version", "bindir", "datadir", "mandir", "docdir", "qt-plugins", "qt-translations"):
        parser.add_argument("--" + name, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
