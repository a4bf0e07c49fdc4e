"""Tests of the bake core: staleness, the manifest, selection, failures and parallel baking.

Run with: python3 -m unittest discover -s tools -p 'test_*.py'"""

import contextlib
import io
import json
import tempfile
import threading
import unittest
from pathlib import Path
from types import ModuleType
from unittest import mock

from bakery import core


class Repo:
    """A scratch repository with one fake stage, 'shapes', whose sources are art/shapes/*.txt.

    Baking a source upper-cases its text into resources/Shapes/NAME.out. ``behaviour`` maps a
    source name to a function run in place of the normal bake, to make one fail or misbehave."""

    def __init__(self, root: Path, names=("Ball", "Box", "Cone")):
        self.root = root
        self.behaviour = {}
        self.baked = []
        (root / "art/shapes").mkdir(parents=True)
        (root / "resources").mkdir()
        self.stage_file = root / "tools/bakery/shapes.py"
        self.stage_file.parent.mkdir(parents=True)
        self.stage_file.write_text("# recipe v1\n")
        for n in names:
            self.write(n, n.lower())
        module = ModuleType("shapes")
        module.PACKAGES = ["shape-tool"]
        module.sources = self.sources
        module.bake = self.bake
        self.stage = core.Stage("shapes", module, self.stage_file, module.PACKAGES)

    def write(self, name, text):
        (self.root / f"art/shapes/{name}.txt").write_text(text)

    def out(self, name) -> Path:
        return self.root / f"resources/Shapes/{name}.out"

    def sources(self, repo):
        return [
            core.Source(p.stem, [p], [Path(f"resources/Shapes/{p.stem}.out")])
            for p in sorted((repo / "art/shapes").glob("*.txt"))
        ]

    def bake(self, source, repo):
        self.baked.append(source.name)  # list.append is atomic, so workers may share it
        if source.name in self.behaviour:
            return self.behaviour[source.name](source, repo)
        text = (repo / source.inputs[0]).read_text()
        core.write_if_changed(repo / source.outputs[0], text.upper().encode())

    def manifest(self) -> dict:
        return json.loads((self.root / core.MANIFEST).read_text())

    def run(self, *argv):
        """Runs the command line; returns (exit code, everything printed)."""
        self.baked = []
        text = io.StringIO()
        with contextlib.redirect_stdout(text), contextlib.redirect_stderr(text), mock.patch.object(
            core, "ensure_packages"
        ) as install:
            code = core.main(list(argv), repo=self.root, stages=[self.stage])
        self.install = install
        return code, text.getvalue()


class BakeCoreTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.repo = Repo(Path(self.tmp.name))

    def tearDown(self):
        self.tmp.cleanup()

    def test_bakes_everything_once_then_nothing(self):
        code, _ = self.repo.run()
        self.assertEqual(code, 0)
        self.assertEqual(sorted(self.repo.baked), ["Ball", "Box", "Cone"])
        self.assertEqual(self.repo.out("Box").read_text(), "BOX")
        manifest_bytes = (self.repo.root / core.MANIFEST).read_bytes()
        mtime = (self.repo.root / core.MANIFEST).stat().st_mtime_ns

        code, text = self.repo.run()
        self.assertEqual((code, self.repo.baked), (0, []))
        self.assertIn("nothing to do", text)
        self.repo.install.assert_not_called()  # no work, so no tools are installed
        self.assertEqual((self.repo.root / core.MANIFEST).read_bytes(), manifest_bytes)
        self.assertEqual((self.repo.root / core.MANIFEST).stat().st_mtime_ns, mtime)

    def test_forced_bake_of_unchanged_source_leaves_files_untouched(self):
        self.repo.run()
        before = {n: self.repo.out(n).stat().st_mtime_ns for n in ("Ball", "Box")}
        manifest_bytes = (self.repo.root / core.MANIFEST).read_bytes()
        code, _ = self.repo.run("--force", "Ball", "Box")
        self.assertEqual((code, sorted(self.repo.baked)), (0, ["Ball", "Box"]))
        self.assertEqual({n: self.repo.out(n).stat().st_mtime_ns for n in before}, before)
        self.assertEqual((self.repo.root / core.MANIFEST).read_bytes(), manifest_bytes)

    def test_manifest_records_input_and_output_hashes_sorted(self):
        self.repo.run()
        text = (self.repo.root / core.MANIFEST).read_text()
        self.assertEqual(text, core.manifest_text(json.loads(text)))  # stable layout
        entry = self.repo.manifest()["Box"]
        self.assertEqual(entry["stage"], "shapes")
        self.assertEqual(
            set(entry["inputs"]), {"art/shapes/Box.txt", "tools/bakery/shapes.py"}
        )  # the stage's own file counts
        self.assertEqual(entry["outputs"], {"resources/Shapes/Box.out": core.file_hash(self.repo.out("Box"))})

    def test_check_finds_each_kind_of_staleness(self):
        cases = [
            ("changed source", lambda r: r.write("Box", "crate"), "source changed"),
            ("changed recipe", lambda r: r.stage_file.write_text("# recipe v2\n"), "source changed"),
            ("deleted output", lambda r: r.out("Box").unlink(), "is missing"),
            ("hand-edited output", lambda r: r.out("Box").write_text("BOXX"), "differs from what was baked"),
            ("new source", lambda r: r.write("Disc", "disc"), "never baked"),
        ]
        for label, spoil, reason in cases:
            with self.subTest(label):
                self.tearDown()
                self.setUp()
                self.repo.run()
                spoil(self.repo)
                code, text = self.repo.run("--check")
                self.assertEqual(code, 1)
                self.assertIn(reason, text)
                self.assertEqual(self.repo.baked, [])  # check never bakes
                code, _ = self.repo.run()
                self.assertEqual(code, 0)
                self.assertEqual(len(self.repo.baked), 3 if label == "changed recipe" else 1)
                self.assertEqual(self.repo.run("--check")[0], 0)

    def test_check_passes_when_fresh(self):
        self.repo.run()
        code, text = self.repo.run("--check")
        self.assertEqual(code, 0, text)

    def test_failed_source_is_reported_and_stays_stale_while_others_bake(self):
        self.repo.run()
        for n in ("Ball", "Box", "Cone"):
            self.repo.write(n, n.lower() + "!")

        def bad(source, repo):
            raise core.BakeError(f"{source.name}: line 3: unknown shape 'wobble'")

        self.repo.behaviour["Box"] = bad
        code, text = self.repo.run()
        self.assertEqual(code, 1)
        self.assertIn("Box: line 3: unknown shape 'wobble'", text)
        self.assertEqual(self.repo.out("Ball").read_text(), "BALL!")
        self.assertEqual(self.repo.out("Cone").read_text(), "CONE!")
        code, text = self.repo.run("--check")
        self.assertEqual(code, 1)
        self.assertIn("Box: source changed", text)
        self.assertNotIn("Ball", text)

    def test_faults_in_a_stage_are_failures_not_successes(self):
        def crash(source, repo):
            raise ZeroDivisionError("oops")

        def lazy(source, repo):
            pass  # writes nothing

        for label, fn, message in (("crash", crash, "ZeroDivisionError"), ("lazy", lazy, "did not write")):
            with self.subTest(label):
                self.tearDown()
                self.setUp()
                self.repo.behaviour["Box"] = fn
                code, text = self.repo.run()
                self.assertEqual(code, 1)
                self.assertIn(message, text)
                self.assertNotIn("Box", self.repo.manifest())
                self.assertIn("Ball", self.repo.manifest())

    def test_names_select_by_name_pattern_and_stage(self):
        for names, expected in (
            (["Box"], ["Box"]),
            (["B*"], ["Ball", "Box"]),
            (["shapes"], ["Ball", "Box", "Cone"]),
            (["Cone", "Box"], ["Box", "Cone"]),
        ):
            with self.subTest(names=names):
                self.repo.run("--force", *names)
                self.assertEqual(sorted(self.repo.baked), expected)

    def test_unknown_name_fails_without_baking(self):
        code, text = self.repo.run("Teapot")
        self.assertEqual((code, self.repo.baked), (1, []))
        self.assertIn("'Teapot'", text)

    def test_installs_packages_only_for_stages_with_work(self):
        self.repo.run()
        self.repo.install.assert_called_once_with(["shape-tool"])
        self.repo.run("Box")
        self.repo.install.assert_not_called()

    def test_bakes_in_parallel(self):
        # Two bakes that each wait for the other can only finish when they run side by side.
        meet = threading.Barrier(2, timeout=10)

        def together(source, repo):
            meet.wait()
            core.write_if_changed(repo / source.outputs[0], b"x")

        self.repo.behaviour = {"Ball": together, "Box": together}
        code, text = self.repo.run("-j", "2", "Ball", "Box")
        self.assertEqual(code, 0, text)

    def test_orphaned_manifest_entry_fails_check_and_is_dropped_by_a_full_bake(self):
        self.repo.run()
        (self.repo.root / "art/shapes/Cone.txt").unlink()
        code, text = self.repo.run("--check")
        self.assertEqual(code, 1)
        self.assertIn("Cone, which no stage defines", text)
        self.assertEqual(self.repo.run()[0], 0)
        self.assertNotIn("Cone", self.repo.manifest())
        self.assertEqual(self.repo.run("--check")[0], 0)

    def test_bad_declarations_are_refused(self):
        def outside(repo):
            return [core.Source("Stray", [], [Path("art/stray.out")])]

        def twice(repo):
            return [core.Source("A", [], [Path("resources/a")]), core.Source("A", [], [Path("resources/b")])]

        def shared(repo):
            return [core.Source("A", [], [Path("resources/a")]), core.Source("B", [], [Path("resources/a")])]

        for fn, message in ((outside, "not under resources/"), (twice, "defined by both"), (shared, "also written")):
            with self.subTest(fn.__name__):
                self.repo.stage.module.sources = fn
                code, text = self.repo.run()
                self.assertEqual(code, 1)
                self.assertIn(message, text)

    def test_missing_input_is_named(self):
        def ghost(repo):
            return [core.Source("Ghost", [Path("art/shapes/ghost.txt")], [Path("resources/ghost")])]

        self.repo.stage.module.sources = ghost
        code, text = self.repo.run()
        self.assertEqual(code, 1)
        self.assertIn("Ghost: input art/shapes/ghost.txt is missing", text)

    def test_corrupt_manifest_is_an_error(self):
        (self.repo.root / core.MANIFEST).write_text("{ not json")
        code, text = self.repo.run("--check")
        self.assertEqual(code, 1)
        self.assertIn("not valid JSON", text)

    def test_write_if_changed(self):
        p = self.repo.root / "resources/x/y.bin"
        self.assertTrue(core.write_if_changed(p, b"abc"))
        self.assertFalse(core.write_if_changed(p, b"abc"))
        self.assertTrue(core.write_if_changed(p, b"abcd"))
        self.assertEqual(p.read_bytes(), b"abcd")
        self.assertEqual([q.name for q in p.parent.iterdir()], ["y.bin"])  # no temporary left behind

    def test_run_turns_tool_failure_into_bake_error(self):
        s = core.Source("Box", [], [])
        with self.assertRaisesRegex(core.BakeError, r"Box: sh failed \(exit 3\):\n.*broken"):
            core.run(s, ["sh", "-c", "echo broken; exit 3"])
        with self.assertRaisesRegex(core.BakeError, "Box: tool not found"):
            core.run(s, ["no-such-tool-anywhere"])


if __name__ == "__main__":
    unittest.main()
