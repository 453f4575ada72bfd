<?xml version="1.0" encoding="UTF-8"?>
<!-- The memo of one node (contenu/memo/memoN.xml). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:template match="/memo">
    <html>
      <xsl:call-template name="tete">
        <xsl:with-param name="titre" select="@titre"/>
        <xsl:with-param name="styles" select="'../styles/'"/>
      </xsl:call-template>
      <body class="memos">
        <nav>
          <a class="accueil" href="../../index.html">
            <img src="../illustrations/logo-quorix.svg" alt=""/>
          </a>
          <xsl:if test="@num != '0'">
            <a href="../element{@num}.html"><xsl:value-of select="@titre"/></a>
          </xsl:if>
        </nav>
        <h1><xsl:value-of select="@titre"/></h1>
        <p class="date">
          <xsl:call-template name="date-memo"><xsl:with-param name="d" select="@dateheure"/></xsl:call-template>
        </p>
        <xsl:call-template name="texte-memo"><xsl:with-param name="memo" select="."/></xsl:call-template>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
