// The window reads and writes Brazilian Portuguese whatever the computer's locale: a computer
// set to no language (C) or to one it has not generated must not turn "10/01" into 1 October.

import { test, after } from "node:test";
import assert from "node:assert/strict";
import { homeTracker, startShell } from "./lib/shell.mjs";

const newHome = homeTracker(after);

// Presses each key of `text` in turn, as a person typing into the focused field.
async function typeKeys(session, text) {
  const keys = [...text].flatMap((key) => [
    { type: "keyDown", value: key },
    { type: "keyUp", value: key },
  ]);
  await session.request("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions: keys }] });
  await session.request("DELETE", "/actions");
}

// Types a date into the field, day first as a person in Brazil would. A digit that reaches the
// field after its type-ahead pause (about a second) starts the segment again, so on a busy machine
// "10" can arrive as "0": the field is cleared and typed again, up to three times. A field that
// reads the month first gives 1 October every time, so no retry hides that fault.
async function typeDate(session, id, text, expected) {
  let value = "";
  for (let attempt = 0; attempt < 3 && value !== expected; attempt += 1) {
    await session.execute(`const field = document.getElementById(arguments[0]); field.value = ""; field.blur(); field.focus(); return true;`, id);
    await typeKeys(session, text);
    value = await session.execute(`return document.getElementById(arguments[0]).value`, id);
  }
  return value;
}

// A field of its own beside the page's, so the test reads the web view and not a component.
async function addField(session, type) {
  const id = `language-probe-${type}`;
  await session.execute(
    `const field = document.createElement("input"); field.type = arguments[0]; field.id = arguments[1]; field.step = "any";
     document.body.prepend(field); field.focus(); return true;`,
    type,
    id,
  );
  return id;
}

const locales = [
  { name: "no language at all", env: { LC_ALL: "C", LANG: "C" } },
  { name: "Portuguese named but not generated on this computer", env: { LC_ALL: "", LANG: "pt_BR.UTF-8" } },
  { name: "English", env: { LC_ALL: "", LANG: "en_US.UTF-8" } },
];

for (const { name, env } of locales) {
  test(`under ${name}, the page's language, numbers and date fields are Brazilian`, async () => {
    const shell = await startShell(newHome(), { extraEnv: env });
    try {
      const { session } = shell;
      const language = await session.execute(
        `return { language: navigator.language, number: new Intl.NumberFormat().format(1234.56),
                  date: new Intl.DateTimeFormat().format(new Date(2027, 0, 10)) };`,
      );
      assert.deepEqual(language, { language: "pt-BR", number: "1.234,56", date: "10/01/2027" });

      const dateField = await addField(session, "date");
      assert.equal(await typeDate(session, dateField, "10/01/2027", "2027-01-10"), "2027-01-10");

      const numberField = await addField(session, "number");
      await typeKeys(session, "1234,56");
      assert.equal(await session.execute(`return document.getElementById(arguments[0]).value`, numberField), "1234.56");
    } finally {
      await shell.stop();
    }
  });
}
