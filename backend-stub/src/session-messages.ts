// How a request without a good session is refused. The session store and the role checks both say it.

export const SESSION_EXPIRED_MESSAGE = "Sessão expirada. Entre novamente.";
export const NOT_AUTHENTICATED_MESSAGE = "Não autenticado.";
