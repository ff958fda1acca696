// @vitest-environment jsdom
// The badge of a session opened without internet, once the connection is back: "Conectado de
// novo." only when the server itself took the password.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { FRAME_TEXTS } from "../texts";

const auth = vi.hoisted(() => ({
  user: { id: "u1", name: "Carla", email: "caixa@loja.test", role: "cashier", storeId: "store-1" },
  offlineSession: true,
  login: vi.fn(),
}));
const toast = vi.hoisted(() => vi.fn());
vi.mock("@/shared/session", async (original) => ({ ...(await original<object>()), useAuth: () => auth }));
vi.mock("@/shared/connectivity", async (original) => ({ ...(await original<object>()), useConnectivity: () => ({ online: true, reason: null }) }));
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useToast: () => toast }));

const { OfflineSessionBadge } = await import("./OfflineSessionBadge");

afterEach(() => {
  cleanup();
  toast.mockReset();
});

async function confirmPassword() {
  render(<OfflineSessionBadge />);
  await act(async () => screen.getByRole("button", { name: FRAME_TEXTS.backOnline }).click());
  fireEvent.change(screen.getByLabelText(FRAME_TEXTS.password), { target: { value: "senha123" } });
  await act(async () => screen.getByRole("button", { name: FRAME_TEXTS.signIn }).click());
}

describe("OfflineSessionBadge", () => {
  test.each<[string, boolean, string | null]>([
    ["the server took the password", false, FRAME_TEXTS.reconnected],
    ["the sign-in fell back to this computer's check", true, null],
  ])("when %s", async (_name, offlineAgain, notice) => {
    auth.login.mockResolvedValueOnce({ offlineSession: offlineAgain });
    await confirmPassword();
    if (notice === null) {
      expect(toast).not.toHaveBeenCalled();
      expect(screen.getByRole("alert").textContent).toBe("Sem conexão com o servidor.");
    } else {
      expect(toast).toHaveBeenCalledWith(notice);
      expect(screen.queryByRole("alert")).toBeNull();
    }
  });
});
