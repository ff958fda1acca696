"use client";

import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { onSessionExpired, type SessionUser } from "@/shared/api";
import { noOfflineSignIn, type DeviceHooks } from "./device-hooks";
import { provisionalUser, signIn, signOut, startSession } from "./session-flow";
import { readStoredUser } from "./stored-session";

export interface AuthContextValue {
  user: SessionUser | null;
  loading: boolean;
  isAdminOrManager: boolean;
  offlineSession: boolean;
  // Resolves once a session is open; `offlineSession` tells whether the server took part in it,
  // `sessionKept` settles with whether the computer's secure storage kept it for the next start
  // (the session does not wait for it).
  login(
    email: string,
    password: string,
    keepConnected?: boolean,
    slug?: string | null,
  ): Promise<{ offlineSession: boolean; sessionKept: Promise<boolean> }>;
  logout(): void;
}

const AuthContext = createContext<AuthContextValue | null>(null);

export function AuthProvider({ children, deviceHooks = noOfflineSignIn }: { children: ReactNode; deviceHooks?: DeviceHooks }) {
  const [user, setUser] = useState<SessionUser | null>(null);
  const [loading, setLoading] = useState(true);
  const [offlineSession, setOfflineSession] = useState(false);
  const [retryOnline, setRetryOnline] = useState(false);
  const userRef = useRef<SessionUser | null>(null);
  const hooksRef = useRef(deviceHooks);
  hooksRef.current = deviceHooks;

  const applyUser = useCallback((next: SessionUser | null) => {
    userRef.current = next;
    setUser(next);
  }, []);

  // Each sign-in and sign-out starts a new generation; a start that began in an older one
  // must not bring back the session that was left.
  const generationRef = useRef(0);

  const start = useCallback(async () => {
    const generation = generationRef.current;
    const provisional = userRef.current === null ? await provisionalUser() : null;
    if (generation !== generationRef.current) return setLoading(false);
    if (provisional !== null) {
      applyUser(provisional);
      setLoading(false);
    }
    const outcome = await startSession(hooksRef.current);
    if (generation !== generationRef.current) return setLoading(false);
    if (outcome.user === "keep-or-stored") applyUser(userRef.current ?? readStoredUser());
    else if (outcome.offlineSession !== undefined) applyUser(userRef.current ?? outcome.user);
    else applyUser(outcome.user);
    if (outcome.offlineSession !== undefined) setOfflineSession(outcome.offlineSession);
    setRetryOnline(outcome.retryOnline);
    setLoading(false);
  }, [applyUser]);

  useEffect(() => {
    const pending = setTimeout(() => void start(), 0);
    return () => clearTimeout(pending);
  }, [start]);

  useEffect(() => {
    if (!retryOnline) return;
    const again = () => void start();
    window.addEventListener("online", again);
    return () => window.removeEventListener("online", again);
  }, [retryOnline, start]);

  useEffect(() => {
    onSessionExpired(() => applyUser(null));
    return () => onSessionExpired(null);
  }, [applyUser]);

  const login = useCallback(
    async (email: string, password: string, keepConnected = false, slug?: string | null) => {
      const session = await signIn({ email, password, keepConnected, slug }, hooksRef.current);
      generationRef.current += 1;
      applyUser(session.user);
      setOfflineSession(session.offlineSession);
      setRetryOnline(false);
      return { offlineSession: session.offlineSession, sessionKept: session.sessionKept };
    },
    [applyUser],
  );

  const logout = useCallback(() => {
    generationRef.current += 1;
    applyUser(null);
    setRetryOnline(false);
    setOfflineSession(false);
    signOut();
  }, [applyUser]);

  const value = useMemo<AuthContextValue>(
    () => ({
      user,
      loading,
      isAdminOrManager: user?.role === "admin" || user?.role === "manager",
      offlineSession,
      login,
      logout,
    }),
    [user, loading, offlineSession, login, logout],
  );
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthContextValue {
  const value = useContext(AuthContext);
  if (value === null) throw new Error("useAuth must be used inside AuthProvider");
  return value;
}
