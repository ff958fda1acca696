// @vitest-environment jsdom
// The start with a stored token while the server accepts the connection and never answers: the
// stored session goes on once the start's time limit passes, and the start is asked again later.
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { START_ME_TIME_LIMIT_MS } from "./auth-api";
import { AuthProvider, useAuth } from "./AuthProvider";
import { noOfflineSignIn } from "./device-hooks";
import { startSession } from "./session-flow";

const storedUser = { id: "u1", name: "Carla", email: "caixa@loja.test", role: "cashier", storeId: "store-1" };

const neverAnswers = vi.fn(
  (_url: string, init: RequestInit = {}) =>
    new Promise<Response>((_resolve, reject) => init.signal?.addEventListener("abort", () => reject(init.signal!.reason))),
);

beforeEach(() => {
  vi.useFakeTimers();
  vi.stubGlobal("fetch", neverAnswers);
  localStorage.setItem("erp_token", "t1");
  localStorage.setItem("erp_user", JSON.stringify(storedUser));
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe("start-up against a silent server", () => {
  test("keeps the stored user once the limit passes, and retries when the browser is online again", async () => {
    let outcome: Awaited<ReturnType<typeof startSession>> | undefined;
    void startSession(noOfflineSignIn).then((value) => (outcome = value));
    await vi.advanceTimersByTimeAsync(START_ME_TIME_LIMIT_MS - 1);
    expect(outcome).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome).toEqual({ user: "keep-or-stored", retryOnline: true });
    expect(localStorage.getItem("erp_token")).toBe("t1");
    expect(neverAnswers.mock.calls[0]![0]).toContain("/auth/me");
  });
});

describe("a registered computer starts on its stored session", () => {
  // Answers the first /auth/me as the test says, once the test lets it.
  function answerMeLater() {
    let answer: (response: Response) => void = () => {};
    vi.stubGlobal(
      "fetch",
      vi.fn(
        () =>
          new Promise<Response>((resolve) => {
            answer = resolve;
          }),
      ),
    );
    return (status: number, body: unknown) => answer(new Response(JSON.stringify(body), { status, headers: { "Content-Type": "application/json" } }));
  }

  function Probe() {
    const { user, loading, logout } = useAuth();
    return (
      <div>
        <p>{loading ? "carregando" : `usuário: ${user?.name ?? "nenhum"}`}</p>
        <button onClick={logout}>sair</button>
      </div>
    );
  }

  const renderProvider = () =>
    render(
      <AuthProvider>
        <Probe />
      </AuthProvider>,
    );

  test.each([
    ["with a device credential, the stored user at once", "device-1", "usuário: Carla"],
    ["without one, nothing before the server's check", null, "carregando"],
  ])("%s", async (_name, credential, shown) => {
    if (credential !== null) localStorage.setItem("erp_device_credential", credential);
    renderProvider();
    await act(() => vi.advanceTimersByTimeAsync(10));
    expect(screen.getByRole("paragraph").textContent).toBe(shown);
    await act(() => vi.advanceTimersByTimeAsync(START_ME_TIME_LIMIT_MS));
    expect(screen.getByRole("paragraph").textContent).toBe("usuário: Carla");
  });

  test("the server's later refusal of the session still signs the stored user out", async () => {
    localStorage.setItem("erp_device_credential", "device-1");
    const answer = answerMeLater();
    renderProvider();
    await act(() => vi.advanceTimersByTimeAsync(10));
    expect(screen.getByRole("paragraph").textContent).toBe("usuário: Carla");
    await act(async () => answer(401, { message: "Sessão expirada" }));
    await act(() => vi.advanceTimersByTimeAsync(10));
    expect(screen.getByRole("paragraph").textContent).toBe("usuário: nenhum");
    expect(localStorage.getItem("erp_token")).toBeNull();
  });

  test("a sign-out while the check is away is not undone by its answer", async () => {
    localStorage.setItem("erp_device_credential", "device-1");
    const answer = answerMeLater();
    renderProvider();
    await act(() => vi.advanceTimersByTimeAsync(10));
    await act(async () => screen.getByRole("button", { name: "sair" }).click());
    await act(async () => answer(200, storedUser));
    await act(() => vi.advanceTimersByTimeAsync(10));
    expect(screen.getByRole("paragraph").textContent).toBe("usuário: nenhum");
    expect(localStorage.getItem("erp_user")).toBeNull();
  });
});
