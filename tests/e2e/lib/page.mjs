// Driving the interface in the shell the way a person does, by what the page shows: elements are
// found by script (selector and text), then clicked and typed into through WebDriver.

export function pageOf(session) {
  let marks = 0;

  // The first enabled element that matches, marked and answered as its WebDriver id (looked up by
  // the mark, which every driver resolves).
  async function find(selector, text = null, { exact = false, attempt = 0, timeoutMs } = {}) {
    const mark = String(++marks);
    await session.waitFor(
      `const found = [...document.querySelectorAll(${JSON.stringify(selector)})].find((e) => {
         const t = e.textContent.trim();
         const wanted = ${JSON.stringify(text)};
         return !e.disabled && (wanted === null || (${exact} ? t === wanted : t.includes(wanted)));
       });
       if (!found) return false;
       found.setAttribute("data-e2e-mark", ${JSON.stringify(mark)});
       return true;`,
      timeoutMs ? { timeoutMs } : undefined,
    );
    try {
      const ref = await session.request("POST", "/element", { using: "css selector", value: `[data-e2e-mark="${mark}"]` });
      return Object.values(ref)[0];
    } catch (error) {
      // React replaced the node between the mark and the look-up (a page still hydrating).
      if (attempt >= 20) throw error;
      return find(selector, text, { exact, attempt: attempt + 1, timeoutMs });
    }
  }

  return {
    find,
    async click(selector, text, options) {
      const id = await find(selector, text, options);
      await session.request("POST", `/element/${id}/click`, {});
    },
    async type(selector, text) {
      const id = await find(selector);
      await session.request("POST", `/element/${id}/clear`, {});
      await session.request("POST", `/element/${id}/value`, { text });
    },
    async signIn(email, password = "senha123") {
      await session.request("POST", "/url", { url: "balcora://app/login/" });
      await this.type("#login-email", email);
      await this.type("#login-password", password);
      await this.click("button[type=submit]");
      await session.waitFor(`return !!document.querySelector('[data-testid="signed-in"]')`);
    },
  };
}
